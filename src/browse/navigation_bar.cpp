#include "browse/navigation_bar.h"

#include "pages.h"
#include "settings/start_page.h"
#include "toolkit/controls.h"

namespace zeph::browse {

void go_home(Window& main, Context& context)
{
    main.get<HtmlView>("青鸢浏览框").set_address(context.services.files.read_text(settings::start_address_file));
    main.get<PageControl>("浏览选择夹").set_current_page(page::Browsing);
}

void visit_typed_address(Window& main)
{
    main.get<HtmlView>("青鸢浏览框").set_address(main.get<EditBox>("地址栏").content());
}

void open_main_menu(Context& context) { context.desktop.load_window("菜单窗口", Modality::Modeless); }

} // namespace zeph::browse
