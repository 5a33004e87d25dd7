#pragma once

// HeadlessApp for the search, settings and start-state tests, with a hook between binding and the
// created handler and a few helpers to reach the option centre as a user would.

#include "app/main_window.h"
#include "pages.h"
#include "search/engines.h"
#include "support/headless_app.h"

#include <cstdint>
#include <string>

namespace zeph::test {

class SearchApp : public HeadlessApp {
public:
    SearchApp()
    {
        WindowRecipe recipe = app::main_window_recipe(context);
        desktop.register_window("主窗口", { recipe.declare, [this, bind = recipe.bind](Window& main) {
                                               bind(main);
                                               if (after_bind)
                                                   after_bind(main);
                                           } });
    }

    // Runs after every handler is bound and before the created handler.
    std::function<void(Window&)> after_bind;

    std::string prefix(int row) const { return search::engine_prefix(settings, row); }
    std::string logo(int row) const { return search::engine_logo(desktop, row); }
    SuperButton& button_of(const std::string& name) const { return main().get<SuperButton>(name); }
    EditBox& edit_of(const std::string& name) const { return main().get<EditBox>(name); }
    std::string core() const { return edit_of("搜索引擎核心").content(); }
    std::string engine_picture() const { return button_of("我的搜索引擎").picture(); }
    PageControl& tabs() const { return main().get<PageControl>("浏览选择夹"); }

    // The option centre as the main menu opens it, on section `section`.
    void open_option_centre(int section = 0)
    {
        tabs().set_page_hidden(page::OptionCentre, false);
        tabs().set_current_page(page::OptionCentre);
        main().get<PageControl>("设置选择夹").set_current_page(section);
    }

    // Which option-centre engine buttons are checked, as a row of 0 and 1.
    std::string option_marks() const
    {
        std::string marks;
        for (const auto& row : search::engine_rows)
            marks += main().get(row.option_button).checked() ? '1' : '0';
        return marks;
    }

    const std::vector<std::string>& navigations() const { return engine().navigations(); }
    std::string last_navigation() const
    {
        return navigations().empty() ? std::string("<none>") : navigations().back();
    }
};

// Width and height of a PNG from its header; {0, 0} when the bytes are not a PNG.
inline std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& bytes)
{
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return { 0, 0 };
    auto be32 = [&](size_t at) {
        std::uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return { be32(16), be32(20) };
}

} // namespace zeph::test
