#pragma once

#include "platform/http_client.h"

#include <chrono>
#include <memory>
#include <string>

namespace zeph {

// HTTP GET on libsoup, on the GLib main loop, through the configured proxy when there is one
// (none: the system's proxy settings). A request that has not finished within `deadline` fails.
class SoupHttpClient final : public HttpClient {
public:
    explicit SoupHttpClient(
        const std::string& proxy, std::chrono::seconds deadline = std::chrono::seconds(15));
    ~SoupHttpClient() override;
    void get(const std::string& url, std::function<void(HttpResponse)> done) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace zeph
