/*
 * Carries text between the address bar and the browser view, and titles the window after the page.
 * Enter turns the typed text into an address or a search for the view to load; Escape and the
 * focus handlers rewrite the bar from the view's current address. The handlers hold references to
 * the window and its controls, so these must outlive them.
 */
#include "browse/navigation_bar.h"

#include "browse/shown_address.h"
#include "browse/typed_address.h"
#include "main_window_controls.h"
#include "pages.h"
#include "search/search_address.h"
#include "settings/start_page.h"
#include "toolkit/controls.h"

namespace zeph::browse {

void go_home(Window& main, Context& context)
{
    main.get(主窗口::青鸢浏览框).set_address(context.services.files.read_text(settings::start_address_file));
    main.get(主窗口::浏览选择夹).set_current_page(page::Browsing);
}

void bind_address_bar(Window& main)
{
    auto& bar = main.get(主窗口::地址栏);
    auto& view = main.get(主窗口::青鸢浏览框);
    bar.on_key_pressed = [&main, &bar, &view](int key_code, int) {
        if (key_code == static_cast<int>(KeyCode::Enter))
            visit_typed_address(main);
        else if (key_code == static_cast<int>(KeyCode::Escape))
            bar.set_content(address_as_shown(view.address()));
    };
    // The page's address is edited whole, user information and all; left unedited, it reads
    // again as shown.
    bar.on_focus_entered = [&bar, &view] {
        if (bar.content() == address_as_shown(view.address()))
            bar.set_content(address_as_edited(view.address()));
    };
    bar.on_focus_left = [&bar, &view] {
        if (bar.content() == address_as_edited(view.address()))
            bar.set_content(address_as_shown(view.address()));
    };
}

void visit_typed_address(Window& main)
{
    std::string text = trimmed(main.get(主窗口::地址栏).content());
    // The order matters: a converted host loads without the address test, and only text failing
    // both becomes a search.
    if (std::optional<std::string> ascii = with_ascii_host(text))
        text = std::move(*ascii);
    else if (!looks_like_address(text))
        text = search::search_address(main.get(主窗口::搜索引擎核心).content(), text);
    main.get(主窗口::青鸢浏览框).set_address(text);
    show_what_loads(main);
}

void show_what_loads(Window& main)
{
    // From the navigation page the user would see nothing happen; a side page is left open as it is.
    auto& tabs = main.get(主窗口::浏览选择夹);
    if (tabs.current_page() == page::Navigation)
        tabs.set_current_page(page::Browsing);
}

void open_main_menu(Context& context) { context.desktop.load_window("菜单窗口", Modality::Modeless); }

std::string window_title(const std::string& page_title)
{
    constexpr const char* program_name = "青鸢安全浏览器";
    return page_title.empty() ? program_name : page_title + " - " + program_name;
}

void bind_window_title(Window& main)
{
    auto& view = main.get(主窗口::青鸢浏览框);
    // The earlier handler is moved into the new one before the assignment replaces it; assigning
    // the event directly afterwards would drop both.
    view.on_title_changed = [&main, &view, earlier = std::move(view.on_title_changed)] {
        if (earlier)
            earlier();
        main.set_caption(window_title(view.title()));
    };
}

} // namespace zeph::browse
