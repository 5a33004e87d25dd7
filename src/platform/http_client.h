#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zeph {

struct HttpResponse {
    bool ok = false; // a response arrived (any status)
    int status = 0;
    std::string body;
};

// Asynchronous GET of a whole resource. `done` runs later on the UI thread, never inside get().
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void get(const std::string& url, std::function<void(HttpResponse)> done) = 0;
};

} // namespace zeph
