#include "app/start_state.h"

#include "accounts/account_names.h"
#include "browse/shown_address.h"
#include "history/restore_bar.h"
#include "main_window_controls.h"
#include "pages.h"
#include "search/engine_file.h"
#include "settings/builtin_start_page.h"
#include "settings/default_browser_check.h"
#include "settings/start_page.h"
#include "siteinfo/nameplate.h"
#include "toolkit/latest_request.h"
#include "toolkit/start_marks.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace zeph::app {

namespace {

constexpr const char* feature_control_key = "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\";
// Both values hold the emulation number, the GPU one too (not 1), as earlier versions wrote them.
constexpr std::uint32_t feature_value = 9000;
constexpr const char* keep_login_file = "/User/dlz/mls.dll";
// Beyond the HTTP client's own deadline: a probe that has not answered by then never will.
constexpr std::chrono::seconds first_probe_deadline { 30 };

std::string file_name_of(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void write_feature_controls(Context& context)
{
    // Named after the executable as it is called now: a renamed copy gets values of its own.
    std::string name = file_name_of(context.services.process.running_executable());
    // A refused write (no rights, policy) must not stop the start.
    context.services.registry.set_dword(
        std::string(feature_control_key) + "FEATURE_BROWSER_EMULATION", name, feature_value);
    context.services.registry.set_dword(
        std::string(feature_control_key) + "FEATURE_GPU_RENDERING", name, feature_value);
}

void show_login_habit(Window& main, Context& context)
{
    auto& keep = main.get(主窗口::关闭但不注销);
    auto& log_out = main.get(主窗口::关闭并注销);
    if (context.services.files.exists(keep_login_file)) {
        keep.set_checked(true);
        log_out.set_checked(false);
    }
    if (!context.services.files.exists(keep_login_file)) {
        keep.set_checked(false);
        log_out.set_checked(true);
    }
}

// A run that died while writing a data file left its temporary file beside it.
void remove_interrupted_writes(Context& context)
{
    DataFiles& files = context.services.files;
    files.remove_interrupted_writes("");
    for (const auto& kind : accounts::account_files)
        files.remove_interrupted_writes(kind.folder);
}

// The first probe is usually still on its way: the look follows when it fails, however late.
// The start goes on meanwhile; the start page loads whatever the answer.
void show_offline_look_when_offline(Window& main, Context& context)
{
    context.services.online.when_known(
        [ticket = RequestTicket::while_open(main), &context](bool online) {
            Window* window = ticket.window();
            if (online || !window)
                return;
            EventScope scope(*window);
            siteinfo::set_offline_look(*window, context);
        },
        first_probe_deadline);
}

// The history is read once the first page is ready; the built-in start page raises no events,
// so the start asks for it instead, once the window is up.
void read_history_without_a_page(Window& main, Context& context)
{
    context.desktop.post([ticket = RequestTicket::while_open(main), &context] {
        if (Window* window = ticket.window(); window && !context.services.history.load_started())
            history::load_history(*window, context);
    });
}

} // namespace

void enter_start_state(Window& main, Context& context)
{
    remove_interrupted_writes(context);

    auto& tabs = main.get(主窗口::浏览选择夹);
    tabs.set_page_hidden(page::UserCentre, true);
    tabs.set_page_hidden(page::OptionCentre, true);
    tabs.set_page_hidden(page::SecurityCentre, true);

    write_feature_controls(context);

    auto& view = main.get(主窗口::青鸢浏览框);
    start_marks::mark("start page requested");
    // An address from the command line replaces the saved start page for this start only.
    if (context.start_address)
        view.set_address(*context.start_address);
    else if (settings::open_start_page(main, context))
        read_history_without_a_page(main, context);
    start_marks::mark("request returned");
    main.get(主窗口::地址栏).set_content(browse::address_as_shown(view.address()));

    search::load_saved_prefix(main, context);

    show_offline_look_when_offline(main, context);

    show_login_habit(main, context);
    settings::restore_start_page_choice(main, context);
    search::show_saved_engine(main, context);
    // Once the window is up: a question before it would stand alone on the screen.
    context.desktop.post([&context] { settings::check_default_browser_at_start(context); });
}

} // namespace zeph::app
