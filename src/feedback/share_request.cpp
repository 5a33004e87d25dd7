#include "feedback/share_request.h"

namespace zeph::feedback {

namespace {

bool unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

} // namespace

std::string query_value(std::string_view text)
{
    constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string qr_service_home(std::string_view endpoint)
{
    std::string home(endpoint);
    while (!home.empty() && home.back() == '/')
        home.pop_back();
    if (home.find("://") == std::string::npos)
        home = "http://" + home;
    return home;
}

std::string qr_request_address(std::string_view endpoint, std::string_view token, std::string_view text)
{
    return qr_service_home(endpoint) + "/api/qrcode/code?text=" + query_value(text)
        + "&mhid=" + query_value(token);
}

} // namespace zeph::feedback
