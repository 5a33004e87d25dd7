/*
 * Chooses a title and text by how the web process ended and has notice_page_html() build the page
 * from them.
 */
#include "toolkit/gtk/crash_page.h"

#include "toolkit/gtk/error_page.h"

namespace zeph::gtk {

std::string crashed_page_html(const std::string& address, ProcessEnd end)
{
    NoticePage page;
    if (end == ProcessEnd::OutOfMemory) {
        page.title = memory_page_title;
        page.text_html = "<p>这个网页占用的内存超过了限制，浏览器已停止它，以免拖垮整个电脑。</p>\n"
                         "<p>网页没有重新加载，您可以稍后再试。</p>\n";
    } else {
        // Any end other than OutOfMemory gets this general wording.
        page.title = crashed_page_title;
        page.text_html = "<p>显示这个网页的进程意外退出了。网页没有重新加载，您可以稍后再试。</p>\n";
    }
    page.address = address;
    return notice_page_html(page);
}

} // namespace zeph::gtk
