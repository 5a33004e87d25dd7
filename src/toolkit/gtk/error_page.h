#pragma once

// The pages the view shows itself when a page cannot be shown: what went wrong, in the program's
// language whatever the locale, the address, and a way to load it again. crash_page.h builds on
// the same look.

#include <gio/gio.h>

#include <string>

namespace zeph::gtk {

enum class LoadFailure {
    Refused,
    UnknownHost,
    TimedOut,
    Unreachable,
    RestrictedPort,
    Tls,
    ProxyRefused,
    ProxyDown, // a proxy is set and cannot be reached
    FileMissing,
    Other,
};

// What a failed load's error means to the user; a load that was stopped or became a download
// is not a failure and is not passed here.
LoadFailure classify_load_error(const GError*);
// Through a proxy every connection is the proxy's: one that cannot be made is the proxy's fault.
LoadFailure through_proxy(LoadFailure, const std::string& proxy);

struct FailedLoad {
    LoadFailure failure = LoadFailure::Other;
    std::string address;
    std::string detail; // the engine's message, or the proxy's answer
    std::string proxy; // the proxy the load went through, empty for none
    GTlsCertificateFlags tls_errors = GTlsCertificateFlags(0);
    // TLS only: the link that lets the user go on to the site; empty offers none.
    std::string continue_link;
};

std::string failure_title(LoadFailure);
std::string error_page_html(const FailedLoad&);

// The host of an address, or the address itself when it has none.
std::string host_of(const std::string& address);
// The port written in an address, or empty when it names none.
std::string port_of(const std::string& address);

struct NoticePage {
    std::string title;
    std::string text_html; // paragraphs, already escaped
    std::string address;
    std::string extra_html; // after the reload action
};
std::string notice_page_html(const NoticePage&);
std::string escaped_html(const std::string&);

} // namespace zeph::gtk
