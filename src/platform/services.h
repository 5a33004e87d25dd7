#pragma once

// Everything a handler may ask of the platform. app/ builds the real set; tests build fakes.

#include "platform/clock.h"
#include "platform/data_files.h"
#include "platform/default_browser.h"
#include "platform/history.h"
#include "platform/http_client.h"
#include "platform/mail_sender.h"
#include "platform/online_check.h"
#include "platform/process_launcher.h"
#include "platform/registry.h"
#include "platform/settings.h"

namespace zeph {

struct Services {
    DataFiles& files;
    OnlineCheck& online;
    HttpClient& http;
    MailSender& mail;
    Registry& registry;
    ProcessLauncher& process;
    const Settings& settings;
    History& history;
    DefaultBrowser& default_browser;
    const Clock& clock = steady_clock();
};

} // namespace zeph
