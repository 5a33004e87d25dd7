#include "toolkit/gtk/crash_page.h"

#include <glib.h>

namespace zeph::gtk {

namespace {

std::string escaped(const std::string& text)
{
    gchar* escaped = g_markup_escape_text(text.c_str(), -1);
    std::string out = escaped;
    g_free(escaped);
    return out;
}

// Only addresses that load a page go into the link; anything else could run as script.
bool reloadable(const std::string& address)
{
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0
        || address.rfind("file://", 0) == 0;
}

} // namespace

std::string crashed_page_html(const std::string& address)
{
    std::string html = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>)";
    html += crashed_page_title;
    html += R"(</title>
<style>
body { font-family: "Noto Sans CJK SC", sans-serif; color: #333; background: #f7f8fa; margin: 0; }
main { max-width: 560px; margin: 90px auto; padding: 0 24px; }
h1 { font-size: 22px; font-weight: normal; }
p { font-size: 14px; line-height: 1.7; }
a.reload { display: inline-block; margin-top: 12px; padding: 6px 22px; background: #2f6fd6; color: #fff;
           border-radius: 4px; text-decoration: none; font-size: 14px; }
.address { color: #777; word-break: break-all; }
</style></head>
<body><main>
<h1>)";
    html += crashed_page_title;
    html += R"(</h1>
<p>显示这个网页的进程意外退出了。网页没有重新加载，您可以稍后再试。</p>
)";
    if (!address.empty())
        html += "<p class=\"address\">" + escaped(address) + "</p>\n";
    if (reloadable(address))
        html += "<a class=\"reload\" id=\"reload\" href=\"" + escaped(address) + "\">重新加载</a>\n";
    html += "</main></body></html>\n";
    return html;
}

} // namespace zeph::gtk
