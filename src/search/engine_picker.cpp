#include "search/engine_picker.h"

#include "main_window_controls.h"
#include "search/engines.h"
#include "toolkit/popup.h"

namespace zeph::search {

namespace {

constexpr int picker_width = 141;
constexpr int picker_height = 137;
// With the usual frame these offsets put the picker just below the button.
constexpr PopupAnchor under_engine_button { "主窗口", 主窗口::我的搜索引擎, -2, 54 };

WindowDecl declare_picker()
{
    WindowDecl decl = window("引擎选择窗口", picker_width, picker_height)
                          .caption("菜单")
                          .frame(Frame::None)
                          .background_colour(0xFFFFFF);
    constexpr int line = 0xB4BCC6;
    decl.add(splitter(引擎选择窗口::分隔条1, 0, 0, picker_width, 1).background_colour(line));
    decl.add(splitter(引擎选择窗口::分隔条2, 0, 0, 1, picker_height).background_colour(line));
    decl.add(splitter(引擎选择窗口::分隔条3, 0, 136, picker_width, 1).background_colour(line));
    decl.add(splitter(引擎选择窗口::分隔条4, 140, 0, 1, picker_height).background_colour(line));
    int top = 8;
    for (const EngineRow& row : engine_rows) {
        decl.add(button(row.picker_button, 0, top, 140, 26)
                     .caption(row.caption)
                     .tooltip("使用此引擎")
                     .picture(row.logo)
                     .style(ButtonStyle::Check));
        top += 32;
    }
    return decl;
}

SuperButton& picker_button(Window& picker, int row) { return picker.get(engine_rows[row].picker_button); }

// The picture of 我的搜索引擎 is the record of the current engine; the prefix is not consulted.
void mark_current_engine(Window& picker, Context& context)
{
    Window* main = context.main_window();
    if (!main)
        return;
    std::optional<int> current = engine_of_logo(context.desktop, main->get(主窗口::我的搜索引擎).picture());
    if (!current)
        return;
    for (int row = 0; row < engine_count; ++row)
        picker_button(picker, row).set_checked(row == *current);
}

void switch_engine(Window& picker, Context& context, int row)
{
    for (int r = 0; r < engine_count; ++r)
        picker_button(picker, r).set_checked(r == row);
    if (Window* main = context.main_window()) {
        main->get(主窗口::我的搜索引擎).set_picture(engine_logo(context.desktop, row));
        main->get(主窗口::搜索引擎核心).set_content(engine_prefix(context.services.settings, row));
    }
    context.desktop.destroy_window(picker);
}

} // namespace

WindowRecipe engine_picker_recipe(Context& context)
{
    return {
        declare_picker,
        [&context](Window& picker) {
            picker.on_created = [&picker, &context] { mark_current_engine(picker, context); };
            bind_popup(picker, under_engine_button);
            for (int row = 0; row < engine_count; ++row)
                picker_button(picker, row).on_click
                    = [&picker, &context, row] { switch_engine(picker, context, row); };
        },
    };
}

void open_engine_picker(Context& context) { context.desktop.load_window("引擎选择窗口", Modality::Modeless); }

} // namespace zeph::search
