// The program starts here: the toolkit, the services, 主窗口, the loop. Each window's handlers
// live in its subsystem folder; app/program.cpp lists them.

#include "accounts/account_store.h"
#include "app/command_line_help.h"
#include "app/external_start.h"
#include "app/program.h"
#include "platform/curl_mail_sender.h"
#include "platform/history.h"
#include "platform/key_file_registry.h"
#include "platform/online_monitor.h"
#include "platform/program_location.h"
#include "platform/queued_file_system.h"
#include "platform/queued_registry.h"
#include "platform/resources.h"
#include "platform/single_instance.h"
#include "platform/soup_http_client.h"
#include "platform/spawn_launcher.h"
#include "platform/sqlite_history_store.h"
#include "search/engine_file.h"
#include "settings/start_page.h"
#include "siteinfo/title_handler.h"
#include "toolkit/gtk/gtk_backend.h"
#include "toolkit/start_marks.h"

#include <iostream>

namespace {

// The start routine has nothing to prepare beyond the toolkit; it reports success.
int start_routine() { return 0; }

} // namespace

int main(int argc, char** argv)
{
    zeph::start_marks::mark("main entered");
    // Answered here, with no display needed and no running copy asked.
    if (auto answer = zeph::app::answer_without_window({ argv + 1, argv + argc })) {
        std::cout << *answer;
        return 0;
    }
    // Before any thread or child process starts: they inherit it.
    zeph::keep_new_files_private();
    // The data folder first: it decides which running copy this start belongs to.
    const zeph::ProgramLocation location = zeph::choose_program_location(zeph::gather_location_facts());
    // While no other thread runs: registering starts the bus's.
    zeph::gtk::prepare_toolkit_environment();
    zeph::SingleInstance instance(zeph::application_id(location), zeph::wants_new_window(argc, argv));
    if (instance.another_is_running())
        return instance.hand_over(argc, argv);
    zeph::gtk::initialise_toolkit(argc, argv, zeph::desktop_id);
    zeph::start_marks::mark("toolkit started");
    if (start_routine() != 0)
        return 1;

    const zeph::StartRequest request = zeph::read_start_arguments({ argv + 1, argv + argc });
    for (const std::string& message : request.messages)
        std::cerr << "ZephBrowser: " << message << "\n";
    std::cerr << zeph::prepare_data_dir(location);
    zeph::make_data_private(location,
        { zeph::settings::start_address_file, zeph::settings::custom_address_file, zeph::search::engine_file,
            zeph::siteinfo::address_record_file, zeph::history_file, std::string(zeph::history_file) + "-wal",
            std::string(zeph::history_file) + "-shm" });
    const std::string dir = location.data_dir;
    zeph::Settings settings = zeph::load_settings(zeph::settings_layers(location), std::cerr);

    zeph::LocalFileSystem disk;
    // Written on every navigation, and its writer goes on either way: the UI never waits for it.
    zeph::QueuedFileSystem fs(disk, { zeph::DataFiles(disk, dir).path(zeph::siteinfo::address_record_file) });
    // The login state is this user's own: what they log out of must not come back from below.
    zeph::DataFiles files(fs, dir, { location.read_only_dir, { zeph::accounts::login_state_folder } });
    zeph::SoupHttpClient http(settings.proxy);
    zeph::OnlineMonitor online(http, settings.probe);
    zeph::CurlMailSender mail;
    zeph::KeyFileRegistry key_file(zeph::KeyFileRegistry::default_path());
    // Written at every start, before the start page is asked for.
    zeph::QueuedRegistry registry(key_file);
    zeph::SpawnLauncher spawn;
    zeph::SeparateWindowLauncher process(spawn);
    // Opened and read on the history's own thread once the first page is shown.
    zeph::SqliteHistoryStore history_store(files.path(zeph::history_file));
    zeph::History history(history_store);
    zeph::DesktopDefaultBrowser default_browser;
    zeph::Services services { files, online, http, mail, registry, process, settings, history,
        default_browser };

    zeph::gtk::WebOptions web { settings.proxy, dir + "/" + zeph::engine_data_folder };
    web.cache_dir = location.cache_dir;
    zeph::gtk::GtkBackend backend(web);
    zeph::Desktop desktop(backend, zeph::resource_bytes);
    zeph::Context context { desktop, services, request.address };
    zeph::app::register_program_windows(desktop, context);
    instance.on_start
        = [&context](const zeph::StartRequest& later) { zeph::app::take_over_start(context, later.address); };

    if (!desktop.load_window("主窗口"))
        return 0;
    if (std::string notice = zeph::read_only_notice(location, files); !notice.empty())
        desktop.message_box(notice, zeph::MessageInformation, "数据保存位置");
    context.start_address.reset();
    backend.run();
    history.end_run();
    return 0;
}
