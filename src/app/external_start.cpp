#include "app/external_start.h"

#include "main_window_controls.h"
#include "pages.h"

namespace zeph::app {

void take_over_start(Context& context, const std::optional<std::string>& address)
{
    Window* main = context.main_window();
    if (!main) {
        // The main window was closed while a popup kept the program running: open a new one,
        // with the handed-over address as its start page.
        context.start_address = address;
        context.desktop.load_window("主窗口");
        context.start_address.reset();
        return;
    }
    if (address) {
        // A side page may be in front; the page asked for is on the browsing page.
        main->get(主窗口::浏览选择夹).set_current_page(page::Browsing);
        main->get(主窗口::青鸢浏览框).set_address(*address);
    }
    context.desktop.backend().show(*main);
}

} // namespace zeph::app
