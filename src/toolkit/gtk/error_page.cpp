/*
 * Turns a failed load into a complete HTML page in Chinese. classify_load_error reduces a GError
 * to a LoadFailure, and through_proxy can then shift the blame to the proxy. error_page_html takes
 * the failure with its address and details, picks the title and text, adds the optional extras and
 * hands a NoticePage to notice_page_html, which wraps it in the shared layout. The title and
 * address are escaped there, but text_html and extra_html go in as markup, so whoever fills them
 * must escape outside text first. Nothing is kept between calls.
 */
#include "toolkit/gtk/error_page.h"

#include "platform/address_parts.h"

#include <webkit2/webkit2.h>

namespace zeph::gtk {

namespace {

// Only addresses that load a page go into the link; anything else could run as script.
bool reloadable(const std::string& address)
{
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0
        || address.rfind("file://", 0) == 0;
}

// Does not escape, because callers pass markup built with strong; plain text from outside must go
// through escaped_html or strong first.
std::string paragraph(const std::string& text) { return "<p>" + text + "</p>\n"; }

std::string strong(const std::string& text) { return "<strong>" + escaped_html(text) + "</strong>"; }

std::string file_path_of(const std::string& address)
{
    // Decodes percent escapes, so %20 shows as a space. For anything but a file URI the result is
    // null and the address itself is shown.
    gchar* path = g_filename_from_uri(address.c_str(), nullptr, nullptr);
    std::string out = path ? path : address;
    g_free(path);
    return out;
}

std::string certificate_problem(GTlsCertificateFlags errors)
{
    // Several flags can be set at once and the first match wins, so the order ranks the reasons: a
    // certificate both expired and from an unknown issuer is reported as expired. Flags not tested
    // here, or none at all, give the general text.
    if (errors & G_TLS_CERTIFICATE_BAD_IDENTITY)
        return "这张证书不属于这个网站";
    if (errors & G_TLS_CERTIFICATE_EXPIRED)
        return "这张证书已经过期";
    if (errors & G_TLS_CERTIFICATE_NOT_ACTIVATED)
        return "这张证书尚未生效";
    if (errors & G_TLS_CERTIFICATE_REVOKED)
        return "这张证书已被吊销";
    if (errors & G_TLS_CERTIFICATE_UNKNOWN_CA)
        return "颁发这张证书的机构不受信任";
    if (errors & G_TLS_CERTIFICATE_INSECURE)
        return "这张证书使用的加密算法不安全";
    return "这张证书无效";
}

// The proxy as the user would look for it: its host and port.
std::string proxy_name(const std::string& proxy)
{
    std::string host = host_of(proxy);
    std::string port = port_of(proxy);
    return port.empty() ? host : host + ":" + port;
}

std::string failure_text(const FailedLoad& load)
{
    // Already escaped and marked up, so the cases below join it in directly; passing it through
    // strong again would show the tags as text.
    const std::string host = strong(host_of(load.address));
    switch (load.failure) {
    case LoadFailure::Refused:
        return paragraph(host + " 拒绝了连接请求。") + paragraph("请检查网址是否正确，或稍后再试。");
    case LoadFailure::UnknownHost:
        return paragraph("找不到 " + host + " 的服务器地址。")
            + paragraph("请检查网址的拼写是否正确，或检查网络连接。");
    case LoadFailure::TimedOut:
        // through_proxy leaves a timeout as TimedOut, so the proxy is brought in here rather than
        // by a failure kind of its own.
        if (!load.proxy.empty())
            return paragraph("代理服务器 " + strong(proxy_name(load.proxy)) + " 长时间没有回应，打开 " + host
                       + " 的连接已超时。")
                + paragraph("请检查代理服务器是否正常工作，或修改浏览器的代理设置。");
        return paragraph(host + " 的响应时间过长，连接已超时。") + paragraph("网站可能正忙，请稍后再试。");
    case LoadFailure::Unreachable:
        return paragraph("无法到达 " + host + "。") + paragraph("网络可能已断开，请检查网络连接。");
    case LoadFailure::RestrictedPort:
        return paragraph("为了您的安全，浏览器不访问端口 " + strong(port_of(load.address)) + "。")
            + paragraph("这个端口属于其他网络服务（如邮件或文件传输），网页不使用它。");
    case LoadFailure::Tls:
        return paragraph("攻击者可能会试图窃取您在 " + host + " 上的信息（例如密码、消息或银行卡信息）。")
            + paragraph(
                "这个网站的安全证书有问题：" + escaped_html(certificate_problem(load.tls_errors)) + "。");
    case LoadFailure::ProxyRefused:
        return paragraph("代理服务器拒绝为 " + host + " 建立安全连接。")
            + paragraph("请检查代理设置，或联系网络管理员。");
    case LoadFailure::ProxyDown:
        return paragraph(
                   "无法连接到代理服务器 " + strong(proxy_name(load.proxy)) + "，" + host + " 没有打开。")
            + paragraph(
                "浏览器的网络设置要求经这台代理服务器上网。请检查它是否在运行，或修改浏览器的代理设置。");
    case LoadFailure::FileMissing:
        return paragraph("找不到文件 " + strong(file_path_of(load.address)) + "。")
            + paragraph("它可能已被移动、重命名或删除。");
    case LoadFailure::Other:
        break;
    }
    return paragraph("打开 " + host + " 时出错。") + paragraph("请稍后再试。");
}

} // namespace

LoadFailure classify_load_error(const GError* error)
{
    if (!error)
        return LoadFailure::Other;
    // Error codes are plain numbers that mean something only within their domain, so the domain is
    // settled before the code is looked at.
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        case G_IO_ERROR_CONNECTION_REFUSED:
            return LoadFailure::Refused;
        case G_IO_ERROR_HOST_NOT_FOUND:
            return LoadFailure::UnknownHost;
        case G_IO_ERROR_TIMED_OUT:
            return LoadFailure::TimedOut;
        case G_IO_ERROR_HOST_UNREACHABLE:
        case G_IO_ERROR_NETWORK_UNREACHABLE:
            return LoadFailure::Unreachable;
        // These become ProxyRefused whatever the reason. ProxyDown does not come from this
        // function; it is through_proxy that yields it.
        case G_IO_ERROR_PROXY_FAILED:
        case G_IO_ERROR_PROXY_AUTH_FAILED:
        case G_IO_ERROR_PROXY_NEED_AUTH:
        case G_IO_ERROR_PROXY_NOT_ALLOWED:
            return LoadFailure::ProxyRefused;
        case G_IO_ERROR_NOT_FOUND:
            return LoadFailure::FileMissing;
        default:
            return LoadFailure::Other;
        }
    }
    // The whole domain counts, so a temporary resolver failure is also reported as an unknown
    // host.
    if (error->domain == G_RESOLVER_ERROR)
        return LoadFailure::UnknownHost;
    if (error->domain == G_TLS_ERROR)
        return LoadFailure::Tls;
    if (g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT))
        return LoadFailure::RestrictedPort;
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST))
        return LoadFailure::FileMissing;
    return LoadFailure::Other;
}

LoadFailure through_proxy(LoadFailure failure, const std::string& proxy)
{
    if (proxy.empty())
        return failure;
    // For example, Refused with a proxy set becomes ProxyDown, while UnknownHost, Tls and the rest
    // pass through unchanged.
    if (failure == LoadFailure::Refused || failure == LoadFailure::Unreachable)
        return LoadFailure::ProxyDown;
    return failure;
}

std::string failure_title(LoadFailure failure)
{
    switch (failure) {
    case LoadFailure::Refused:
        return "无法访问此网站";
    case LoadFailure::UnknownHost:
        return "找不到该网站";
    case LoadFailure::TimedOut:
        return "连接超时";
    case LoadFailure::Unreachable:
        return "无法连接到网络";
    case LoadFailure::RestrictedPort:
        return "此端口禁止访问";
    case LoadFailure::Tls:
        return "您的连接不是私密连接";
    case LoadFailure::ProxyRefused:
        return "代理服务器拒绝了连接";
    case LoadFailure::ProxyDown:
        return "无法连接到代理服务器";
    case LoadFailure::FileMissing:
        return "找不到文件";
    case LoadFailure::Other:
        break;
    }
    return "无法打开此网页";
}

std::string error_page_html(const FailedLoad& load)
{
    NoticePage page;
    page.title = failure_title(load.failure);
    page.text_html = failure_text(load);
    page.address = load.address;
    // The detail can carry text from the engine or the proxy's answer, so it is escaped before it
    // joins extra_html.
    if (!load.detail.empty())
        page.extra_html += "<p class=\"detail\">" + escaped_html(load.detail) + "</p>\n";
    // Going on despite the certificate is offered only to a user who opens the details and asks.
    if (load.failure == LoadFailure::Tls && !load.continue_link.empty()) {
        // The link sits inside a quoted attribute; escaped_html also replaces quotes, so the
        // address cannot end the attribute early.
        page.extra_html += "<details id=\"advanced\"><summary>高级</summary>\n"
                           "<p>如果您了解其中的风险，仍然可以访问这个网站。</p>\n"
                           "<a id=\"continue\" href=\""
            + escaped_html(load.continue_link) + "\">继续前往 " + escaped_html(host_of(load.address))
            + "（不安全）</a>\n</details>\n";
    }
    return notice_page_html(page);
}

std::string host_of(const std::string& address)
{
    std::optional<AddressParts> parts = parse_address(address);
    // An address that does not parse, or has no host, comes back whole, so the messages still have
    // something to name.
    return parts && !parts->host.empty() ? parts->host : address;
}

std::string port_of(const std::string& address)
{
    GUri* uri = g_uri_parse(address.c_str(), G_URI_FLAGS_NONE, nullptr);
    // GLib reports -1 when no port is written, and a failed parse is given the same value. Default
    // ports are not filled in: an address ending in ":8080" gives "8080", one without a port gives
    // an empty string.
    int port = uri ? g_uri_get_port(uri) : -1;
    if (uri)
        g_uri_unref(uri);
    return port > 0 ? std::to_string(port) : std::string();
}

std::string escaped_html(const std::string& text)
{
    // Escape a text only once: "a&b" becomes "a&amp;b", and a second pass would turn that into
    // "a&amp;amp;b". The length of -1 reads up to the first NUL, so anything after one is dropped.
    gchar* escaped = g_markup_escape_text(text.c_str(), -1);
    std::string out = escaped;
    g_free(escaped);
    return out;
}

std::string notice_page_html(const NoticePage& page)
{
    // The style is written into the page itself, so showing it needs no other resource.
    std::string html = R"(<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>)";
    html += escaped_html(page.title);
    html += R"(</title>
<style>
body { font-family: "Noto Sans CJK SC", sans-serif; color: #333; background: #f7f8fa; margin: 0; }
main { max-width: 560px; margin: 90px auto; padding: 0 24px; }
h1 { font-size: 22px; font-weight: normal; }
p { font-size: 14px; line-height: 1.7; }
a.reload { display: inline-block; margin-top: 12px; padding: 6px 22px; background: #2f6fd6; color: #fff;
           border-radius: 4px; text-decoration: none; font-size: 14px; }
.address { color: #777; word-break: break-all; }
.detail { color: #999; font-size: 12px; }
details { margin-top: 28px; font-size: 14px; }
summary { cursor: pointer; color: #2f6fd6; }
details a { color: #c0392b; }
</style></head>
<body><main>
<h1>)";
    html += escaped_html(page.title);
    html += "</h1>\n";
    html += page.text_html;
    if (!page.address.empty())
        html += "<p class=\"address\">" + escaped_html(page.address) + "</p>\n";
    // An address with another scheme is still shown as text above, but gets no link; an empty one
    // gets neither.
    if (reloadable(page.address))
        html
            += "<a class=\"reload\" id=\"reload\" href=\"" + escaped_html(page.address) + "\">重新加载</a>\n";
    html += page.extra_html;
    html += "</main></body></html>\n";
    return html;
}

} // namespace zeph::gtk
