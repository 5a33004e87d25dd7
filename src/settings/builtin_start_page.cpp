#include "settings/builtin_start_page.h"

#include "main_window_controls.h"
#include "platform/codec.h"
#include "search/engine_file.h"
#include "search/engines.h"
#include "settings/start_page.h"

#include <array>

namespace zeph::settings {

namespace {

constexpr std::array<const char*, 5> site_names = {
    "UC导航",
    "360网址安全导航",
    "QQ导航",
    "hao123导航",
    "2345网址导航",
};

// A JavaScript string literal that no byte of `text` can end early, in the script or the page.
std::string script_string(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' || c < 0x20) {
            static constexpr char digits[] = "0123456789abcdef";
            out += "\\u00";
            out += digits[c >> 4];
            out += digits[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Only web addresses become links; anything else in settings.ini could run as script.
bool web_address(const std::string& address)
{
    return address.starts_with("http://") || address.starts_with("https://");
}

std::string site_links(const Settings& settings)
{
    std::string links;
    for (int item = 0; item < static_cast<int>(site_names.size()); ++item) {
        std::string address = start_page_address(settings, item);
        if (!web_address(address))
            continue;
        links += "<a href=\"" + html_escaped(address) + "\">" + site_names[item] + "</a>\n";
    }
    return links;
}

void replace(std::string& text, std::string_view mark, const std::string& with)
{
    std::size_t at = text.find(mark);
    if (at != std::string::npos)
        text.replace(at, mark.size(), with);
}

} // namespace

std::string builtin_start_page_html(const Context& context, const std::string& prefix)
{
    const Settings& settings = context.services.settings;
    std::string html = context.desktop.resource("start/start_page.html");
    replace(html, "@LOGO@",
        "data:image/png;base64," + base64_encoded(context.desktop.resource("settings/product_logo.png")));
    replace(html, "@SITES@", site_links(settings));
    // A prefix that is no web address (soy.dll edited by hand) searches with the default engine.
    replace(
        html, "@PREFIX@", script_string(web_address(prefix) ? prefix : search::engine_prefix(settings, 0)));
    return html;
}

bool open_start_page(Window& main, Context& context)
{
    auto& view = main.get(主窗口::青鸢浏览框);
    std::string address = context.services.files.read_text(start_address_file);
    if (!address.empty()) {
        view.set_address(address);
        return false;
    }
    view.show_page(builtin_start_page_html(context, context.services.files.read_text(search::engine_file)));
    return true;
}

} // namespace zeph::settings
