// Compiled once as it stands, which must succeed, and once for each mistake below, which must
// fail: a control reached by a wrong name or as a wrong kind is caught by the compiler.

#include "main_window_controls.h"

namespace zeph {

void reach_controls(Window& main)
{
#if defined(RIGHT)
    main.get(主窗口::青鸢浏览框).set_address("about:blank");
    main.get<Control>(主窗口::网页标题).set_caption("");
    const ControlName<Control> any = 主窗口::地址栏;
    main.get(any).set_visible(true);
    main.get(主窗口::历史条目[0]).user_click();
    WindowDecl decl = window("w", 10, 10);
    decl.add(html_view(主窗口::青鸢浏览框, 0, 0, 1, 1));
    decl.add(label(主窗口::历史时间[3], 0, 0, 1, 1));
#elif defined(WRONG_NAME)
    main.get(主窗口::青鸢浏览器).set_address("about:blank");
#elif defined(WRONG_KIND)
    main.get<Label>(主窗口::青鸢浏览框).set_caption("");
#elif defined(WRONG_KIND_BOUND)
    Label& title = main.get(主窗口::青鸢浏览框);
    title.set_caption("");
#elif defined(WRONG_ROW_KIND)
    main.get<Label>(主窗口::历史条目[0]).set_caption("");
#elif defined(WRONG_BUILDER)
    (void)main;
    WindowDecl decl = window("w", 10, 10);
    decl.add(label(主窗口::青鸢浏览框, 0, 0, 1, 1));
#elif defined(NAME_AS_TEXT)
    main.get<HtmlView>(std::string(主窗口::地址栏)).reload();
#endif
}

} // namespace zeph
