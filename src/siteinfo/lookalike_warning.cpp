/*
 * Decides whether an address is to be held back as an imitation of a listed site, and builds the
 * HTML shown in its place. page_for() parses the address, passes over hosts already allowed, asks
 * the matcher, and on a hit stores the address, host and a fresh or kept token before rendering.
 * The page's two links carry that token, and action_of() turns a followed link back into an action
 * only while the same token is held. allow_held_host() works on the host stored by page_for(), so
 * it has to run before forget() clears it.
 */
#include "siteinfo/lookalike_warning.h"

#include "platform/codec.h"
#include "siteinfo/host_match.h"

#include <cstdio>
#include <random>
#include <utility>

namespace zeph::siteinfo {

namespace {

constexpr std::string_view back_action = "/back";
constexpr std::string_view continue_action = "/continue";

// Four 32-bit draws, each padded to eight hex digits, give a fixed length of 32: a draw of 0x1f
// adds "0000001f". The ninth byte of the buffer holds the terminating NUL.
std::string random_token()
{
    std::random_device source;
    std::string token;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        token += part;
    }
    return token;
}

// Hosts are compared as the engine gives them, folded to lower case and without a final dot.
std::string host_key(std::string_view written)
{
    // Both the insertion into the allowed hosts and the lookups go through this key, so
    // "Example.COM." and "example.com" count as one host. One final dot is removed, not a run of
    // them.
    std::string host = ascii_lower(written);
    if (!host.empty() && host.back() == '.')
        host.pop_back();
    return host;
}

// What stands between "//" and an "@" before the host, without a password.
std::string_view user_information(std::string_view address)
{
    size_t start = address.find("://");
    if (start == std::string_view::npos)
        return {};
    address.remove_prefix(start + 3);
    // Cutting at the path, query or fragment first keeps an "@" further along, as in
    // "/users/@name", from being taken for the separator. A backslash ends the host part as a
    // slash does.
    address = address.substr(0, address.find_first_of("/?#\\"));
    size_t at = address.rfind('@');
    if (at == std::string_view::npos)
        return {};
    address = address.substr(0, at);
    return address.substr(0, address.find(':'));
}

// `parts` is what address_host() reads of `address`.
std::optional<Imitation> imitation_at(std::string_view address, const AddressHost& parts)
{
    if (parts.scheme != "http" && parts.scheme != "https")
        return std::nullopt;
    // A host that has its own nameplate row is never an imitation, and its user information is not
    // examined either.
    if (find_nameplate_row(parts))
        return std::nullopt;
    const LookalikeMatcher& matcher = lookalike_matcher();
    if (std::optional<Imitation> imitation = matcher.find(parts.host))
        return imitation;
    std::string_view user = user_information(address);
    // Without a dot the user part is an ordinary login such as "anna", not something that reads as
    // a host.
    if (user.find('.') == std::string_view::npos)
        return std::nullopt;
    if (std::optional<Imitation> imitation = matcher.find(user))
        return imitation;
    // The matcher's find() looks for imitations; a user part that spells the listed name itself is
    // caught here.
    return matcher.genuine_site(user);
}

} // namespace

std::optional<Imitation> find_imitation(std::string_view address)
{
    std::optional<AddressHost> parts = address_host(address);
    return parts ? imitation_at(address, *parts) : std::nullopt;
}

std::optional<std::string> LookalikeWarning::page_for(std::string_view address, bool sends_form)
{
    // The same address straight again (a reload of the warning) keeps the links on screen.
    const bool again = std::exchange(m_held_last, false) && m_held_address == address;
    std::optional<AddressHost> parts = address_host(address);
    if (!parts)
        return std::nullopt;
    const std::string host = host_key(parts->host);
    if (m_allowed_hosts.contains(host))
        return std::nullopt;
    std::optional<Imitation> imitation = imitation_at(address, *parts);
    if (!imitation)
        return std::nullopt;
    // A new token makes links of earlier pages unrecognised by action_of(). The empty check covers
    // a repeat after forget(), which clears the token but leaves m_held_last as it was.
    if (!again || m_token.empty())
        m_token = random_token();
    m_held_last = true;
    m_held_address = std::string(address);
    m_held_host = host;
    m_frame_notice = lookalike_frame_notice_html(*imitation, address);
    return lookalike_warning_html(*imitation, address, m_token, sends_form);
}

LookalikeWarning::Action LookalikeWarning::action_of(std::string_view address) const
{
    // Every string starts with an empty token, so without this check the bare scheme followed by
    // "/continue" would pass as an action when no warning is held.
    if (m_token.empty() || !address.starts_with(warning_link_scheme))
        return Action::None;
    address.remove_prefix(warning_link_scheme.size());
    if (!address.starts_with(m_token))
        return Action::None;
    address.remove_prefix(m_token.size());
    // The remainder must match exactly: "/back?x" gives None.
    if (address == back_action)
        return Action::GoBack;
    if (address == continue_action)
        return Action::Continue;
    return Action::None;
}

bool LookalikeWarning::allowed(std::string_view address) const
{
    std::optional<AddressHost> parts = address_host(address);
    return parts && m_allowed_hosts.contains(host_key(parts->host));
}

void LookalikeWarning::allow_held_host()
{
    if (!m_held_host.empty())
        m_allowed_hosts.insert(m_held_host);
}

// The allowed hosts stay, so a host the user chose to continue to raises no second warning from
// this object.
void LookalikeWarning::forget()
{
    m_token.clear();
    m_held_address.clear();
    m_held_host.clear();
}

std::string lookalike_warning_html(
    const Imitation& imitation, std::string_view address, std::string_view token, bool sends_form)
{
    // The link has to keep the order action_of() strips: scheme, token, action. The token goes in
    // unescaped, which suits the hex digits page_for() passes.
    const std::string link = std::string(warning_link_scheme) + std::string(token);
    const std::string name = html_escaped(imitation.site_name());
    const std::string genuine = html_escaped(imitation.genuine_address);
    std::string html;
    html += "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
            "<title>警告：仿冒网站</title><style>"
            "body{font-family:sans-serif;background:#fff5f5;color:#333;margin:0}"
            "main{max-width:640px;margin:64px auto;padding:24px 32px;background:#fff;"
            "border-top:6px solid #d93025;box-shadow:0 1px 4px #0002}"
            "h1{color:#d93025;font-size:24px}code{word-break:break-all;background:#f3f3f3;padding:2px 4px}"
            "a.button{display:inline-block;margin:16px 16px 0 0;padding:8px 20px;border-radius:4px;"
            "text-decoration:none}#back{background:#1a73e8;color:#fff}#go{color:#d93025;border:1px solid "
            "#d93025}"
            "</style></head><body><main>";
    html += "<h1>此网站可能在仿冒“" + name + "”</h1>";
    html += "<p>您要访问的网址：<code id=\"address\">" + html_escaped(address) + "</code></p>";
    html += "<p>它的域名与认证网站“" + name + "”相似，但并不是它。" + name
        + "的真实网址是 <a id=\"genuine\" href=\"" + genuine + "\">" + html_escaped(imitation.genuine_domain)
        + "</a>。</p>";
    html += "<p>仿冒网站常被用来骗取账号、密码和钱款。若您不确定，请不要在此网站输入任何信息。</p>";
    // The form's data was never sent; going on opens the address without it.
    if (sends_form)
        html += "<p "
                "id=\"form\">"
                "您填写的表单内容没有发送给此网站。继续访问只会打开该网址，表单需要在那里重新填写提交。</p>";
    html += "<a class=\"button\" id=\"back\" href=\"" + link + std::string(back_action)
        + "\">返回安全页面</a>";
    html += "<a class=\"button\" id=\"go\" href=\"" + link + std::string(continue_action)
        + "\">我了解风险，继续访问</a>";
    html += "</main></body></html>";
    return html;
}

std::string lookalike_frame_notice_html(const Imitation& imitation, std::string_view address)
{
    std::optional<AddressHost> parts = address_host(address);
    // An address that does not parse is shown whole in place of its host.
    const std::string host = parts ? host_key(parts->host) : std::string(address);
    return "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>已拦截仿冒网站</title>"
           "<style>body{font-family:sans-serif;font-size:13px;color:#d93025;background:#fff5f5;margin:8px}"
           "</style></head><body><p id=\"blocked\">已拦截疑似仿冒“"
        + html_escaped(imitation.site_name()) + "”的网站（" + html_escaped(host)
        + "），此处内容未加载。</p></body></html>";
}

} // namespace zeph::siteinfo
