#pragma once

// The real online check: a probe request to a well-known site says whether the Internet
// answers. is_online() returns the last result at once; a new probe runs in the background when
// the network changes (GNetworkMonitor) or the result is old.

#include "platform/online_check.h"

#include <chrono>
#include <memory>
#include <string>

namespace zeph {

class HttpClient;

class OnlineMonitor final : public OnlineCheck {
public:
    // A result older than `max_age` is refreshed in the background on the next question.
    OnlineMonitor(
        HttpClient& http, std::string probe_url, std::chrono::seconds max_age = std::chrono::seconds(60));
    ~OnlineMonitor() override;
    bool is_online() override;
    void when_known(std::function<void(bool online)> done, std::chrono::milliseconds deadline) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace zeph
