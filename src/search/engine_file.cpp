#include "search/engine_file.h"

#include "main_window_controls.h"
#include "search/engines.h"

#include <array>

namespace zeph::search {

namespace {

SuperButton& option_button(Window& main, int row) { return main.get(engine_rows[row].option_button); }

} // namespace

void choose_default_engine(Window& main, Context& context, int row)
{
    // The click has toggled the clicked button already; this is how the four looked before it.
    std::array<bool, engine_count> before {};
    for (int r = 0; r < engine_count; ++r)
        before[r] = option_button(main, r).checked() != (r == row);

    for (int r = 0; r < engine_count; ++r)
        option_button(main, r).set_checked(r == row);

    if (!context.services.files.write_text(engine_file, engine_prefix(context.services.settings, row))) {
        // Nothing was saved: the buttons go back to the default that is stored, and the current
        // engine stays whole rather than a new picture over the old prefix.
        for (int r = 0; r < engine_count; ++r)
            option_button(main, r).set_checked(before[r]);
        context.desktop.message_box(
            "默认搜索引擎未能保存，请检查程序目录是否可写。", MessageError, "保存失败");
        return;
    }

    main.get(主窗口::我的搜索引擎).set_picture(engine_logo(context.desktop, row));
    main.get(主窗口::搜索引擎核心).set_content(context.services.files.read_text(engine_file));
}

void load_saved_prefix(Window& main, Context& context)
{
    std::string saved = context.services.files.read_text(engine_file);
    // Nothing saved yet: the engine whose logo 我的搜索引擎 shows from the start, not an empty
    // prefix that would turn every search into an address.
    if (saved.empty())
        saved = engine_prefix(context.services.settings, 0);
    main.get(主窗口::搜索引擎核心).set_content(saved);
}

void show_saved_engine(Window& main, Context& context)
{
    auto& core = main.get(主窗口::搜索引擎核心);
    std::optional<int> row = engine_of_prefix(context.services.settings, core.content());
    if (!row)
        return;
    main.get(主窗口::我的搜索引擎).set_picture(engine_logo(context.desktop, *row));
    option_button(main, *row).set_checked(true);
    // A file from the plain-HTTP days names the engine; its searches still go out encrypted.
    std::string prefix = engine_prefix(context.services.settings, *row);
    if (core.content() != prefix)
        core.set_content(prefix);
}

} // namespace zeph::search
