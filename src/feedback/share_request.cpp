/*
 * Builds the address that asks a QR code service for the picture of a text.
 */
#include "feedback/share_request.h"

#include "platform/codec.h"

namespace zeph::feedback {

std::string query_value(std::string_view text) { return zeph::percent_encoded(text); }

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
    // Both values are encoded, so an "&" in the text cannot end it early.
    return qr_service_home(endpoint) + "/api/qrcode/code?text=" + query_value(text)
        + "&mhid=" + query_value(token);
}

} // namespace zeph::feedback
