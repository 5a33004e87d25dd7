#pragma once

// The request that asks the QR service for a page showing the code of an address.

#include <string>
#include <string_view>

namespace zeph::feedback {

// `text` as the value of a query parameter: its UTF-8 bytes, every one but the unreserved
// (letters, digits, "-", ".", "_", "~") written as %XX, so that "&", "#", "=" and spaces stay
// inside the value.
std::string query_value(std::string_view text);

// The service's base address: the endpoint as configured, "http://" in front when it names no
// scheme, without trailing "/". Shown in the credit line as the service's home page.
std::string qr_service_home(std::string_view endpoint);

// <home>/api/qrcode/code?text=<text>&mhid=<token>
std::string qr_request_address(std::string_view endpoint, std::string_view token, std::string_view text);

} // namespace zeph::feedback
