// The program starts here: the toolkit, the services, 主窗口, the loop. Each window's handlers
// live in its subsystem folder; app/program.cpp lists them.

#include "app/program.h"
#include "platform/curl_mail_sender.h"
#include "platform/key_file_registry.h"
#include "platform/online_monitor.h"
#include "platform/resources.h"
#include "platform/soup_http_client.h"
#include "platform/spawn_launcher.h"
#include "toolkit/gtk/gtk_backend.h"

#include <iostream>

namespace {

// The start routine has nothing to prepare beyond the toolkit; it reports success.
int start_routine() { return 0; }

} // namespace

int main(int argc, char** argv)
{
    zeph::gtk::initialise_toolkit(argc, argv);
    if (start_routine() != 0)
        return 1;

    const std::string dir = zeph::program_directory();
    zeph::Settings settings = zeph::load_settings(dir + "/settings.ini", std::cerr);

    zeph::LocalFileSystem fs;
    zeph::DataFiles files(fs, dir);
    zeph::SoupHttpClient http(settings.proxy);
    zeph::OnlineMonitor online(http, settings.probe);
    zeph::CurlMailSender mail;
    zeph::KeyFileRegistry registry(zeph::KeyFileRegistry::default_path());
    zeph::SpawnLauncher process;
    zeph::Services services { files, online, http, mail, registry, process, settings };

    zeph::gtk::GtkBackend backend({ settings.proxy, dir + "/WebData" });
    zeph::Desktop desktop(backend, zeph::resource_bytes);
    zeph::Context context { desktop, services };
    zeph::app::register_program_windows(desktop, context);

    if (!desktop.load_window("主窗口"))
        return 0;
    backend.run();
    return 0;
}
