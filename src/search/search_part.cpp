#include "search/search_part.h"

// Search: the engine table (engines.h), the default engine and soy.dll (engine_file.h), the two
// search fields (search_boxes.h) and the picker (engine_picker.h).

#include "main_window_controls.h"
#include "pages.h"
#include "search/engine_file.h"
#include "search/engine_picker.h"
#include "search/engines.h"
#include "search/search_boxes.h"

namespace zeph::search {

void declare_main_window_controls(WindowDecl& decl)
{
    // Top bar.
    decl.add(splitter(主窗口::分隔条2, 965, 36, 1, 22).background_colour(0xD6DBE1));
    decl.add(
        button(主窗口::我的搜索引擎, 975, 36, 20, 21).picture(engine_rows[0].logo).style(ButtonStyle::Flat));
    decl.add(edit(主窗口::搜索栏, 1000, 35, 160, 24));
    decl.add(button(主窗口::搜索按钮, 1160, 35, 30, 25)
                 .picture("search/search_button.png")
                 .style(ButtonStyle::Flat));
    decl.add(edit(主窗口::搜索引擎核心, 952, 2, 8, 24).visible(false));

    // The navigation page. The disabled box behind the field draws its frame.
    decl.add(edit(主窗口::导航搜索底图, 6, 37, 1107, 40)
                 .in(主窗口::浏览选择夹.name(), page::Navigation)
                 .disabled());
    decl.add(picture_button(主窗口::引擎图标, 13, 43, 27, 27)
                 .in(主窗口::浏览选择夹.name(), page::Navigation)
                 .picture("search/engine_icon.png"));
    decl.add(edit(主窗口::导航搜索, 49, 42, 1054, 30)
                 .in(主窗口::浏览选择夹.name(), page::Navigation)
                 .framed(false)
                 .font("微软雅黑")
                 .font_size(14));
    decl.add(button(主窗口::快速搜索, 1109, 37, 128, 40)
                 .in(主窗口::浏览选择夹.name(), page::Navigation)
                 .caption("搜索一下")
                 .font("微软雅黑")
                 .font_size(12));
}

void bind_main_window_controls(Window& main, Context& context)
{
    main.get(主窗口::搜索栏).on_key_pressed = [&main](int key, int) { search_from_top_bar(main, key); };
    main.get(主窗口::导航搜索).on_key_pressed = [&main](int key, int) {
        if (key == static_cast<int>(KeyCode::Enter))
            search_from_navigation_page(main);
    };
    main.get(主窗口::搜索按钮).on_click = [&main] { search_what_top_bar_holds(main); };
    main.get(主窗口::快速搜索).on_click = [&main] { search_from_navigation_page(main); };
    main.get(主窗口::我的搜索引擎).on_click = [&context] { open_engine_picker(context); };
    // The option centre declares the four engine buttons; choosing the default is ours.
    for (int row = 0; row < engine_count; ++row) {
        main.get(engine_rows[row].option_button).on_click
            = [&main, &context, row] { choose_default_engine(main, context, row); };
    }
}

void register_windows(Desktop& desktop, Context& context)
{
    desktop.register_window("引擎选择窗口", engine_picker_recipe(context));
}

} // namespace zeph::search
