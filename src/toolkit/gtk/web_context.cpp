#include "toolkit/gtk/web_context.h"

#include "toolkit/gtk/error_page.h"
#include "toolkit/gtk/page_charset.h"
#include "toolkit/gtk/web_dialogs.h"
#include "toolkit/gtk/widget_style.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace zeph::gtk {

namespace {

WebKitWebsiteDataManager* make_data_manager(const WebOptions& options)
{
    if (options.data_dir.empty())
        return webkit_website_data_manager_new_ephemeral();
    const std::string cache = options.cache_dir.empty() ? options.data_dir + "/cache" : options.cache_dir;
    auto* manager = webkit_website_data_manager_new(
        "base-data-directory", options.data_dir.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    // Cookies are kept only when asked for; a browser keeps them.
    const std::string cookies = options.data_dir + "/cookies.sqlite";
    webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager),
        cookies.c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    return manager;
}

// Enough for the heaviest sites, and never so much that one page could take the machine down.
unsigned default_memory_limit_mb()
{
    long pages = sysconf(_SC_PHYS_PAGES);
    long page_size = sysconf(_SC_PAGE_SIZE);
    unsigned long long total_mb = pages > 0 && page_size > 0
        ? static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(page_size) / (1024 * 1024)
        : 4096;
    return static_cast<unsigned>(std::clamp<unsigned long long>(total_mb / 2, 512, 4096));
}

// A page that allocates without end loses its process, and gets the crash page, at the limit.
WebKitMemoryPressureSettings* memory_settings(const WebOptions& options)
{
    WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
    unsigned limit = options.web_memory_limit_mb ? options.web_memory_limit_mb : default_memory_limit_mb();
    webkit_memory_pressure_settings_set_memory_limit(settings, limit);
    // Each threshold must stay below the next: strict first, since it is raised.
    webkit_memory_pressure_settings_set_strict_threshold(settings, 0.75);
    webkit_memory_pressure_settings_set_conservative_threshold(settings, 0.5);
    webkit_memory_pressure_settings_set_kill_threshold(settings, 1.0);
    // Checked often enough that a runaway page cannot grow far past the limit in between.
    webkit_memory_pressure_settings_set_poll_interval(settings, 1.0);
    return settings;
}

WebKitWebContext* make_context(const WebOptions& options)
{
    WebKitWebsiteDataManager* manager = make_data_manager(options);
    if (!options.proxy.empty()) {
        WebKitNetworkProxySettings* proxy = webkit_network_proxy_settings_new(options.proxy.c_str(), nullptr);
        webkit_website_data_manager_set_network_proxy_settings(
            manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy);
        webkit_network_proxy_settings_free(proxy);
    }
    WebKitMemoryPressureSettings* memory = memory_settings(options);
    auto* context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager,
        "memory-pressure-settings", memory, nullptr));
    webkit_memory_pressure_settings_free(memory);
    g_object_unref(manager);
    // Pages run in a sandboxed web process; this must be set before the first one starts.
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    return context;
}

} // namespace

std::string web_process_obstacle(const std::vector<std::string>& programs)
{
    // Where this WebKit build looks for them; it does not search the PATH.
    static const std::vector<std::string> sandbox_programs { "/usr/bin/bwrap", "/usr/bin/xdg-dbus-proxy" };
    for (const std::string& program : programs.empty() ? sandbox_programs : programs) {
        if (!g_file_test(program.c_str(), G_FILE_TEST_IS_EXECUTABLE))
            return "无法启动显示网页的进程：缺少程序 " + program + "。请安装它，然后重新启动浏览器。";
    }
    return {};
}

namespace {

using ContextKey = std::tuple<std::string, std::string, std::string, unsigned>;

std::map<ContextKey, WebKitWebContext*>& web_contexts()
{
    static std::map<ContextKey, WebKitWebContext*> contexts;
    return contexts;
}

ContextKey key_of(const WebOptions& options)
{
    return std::make_tuple(options.data_dir, options.cache_dir, options.proxy, options.web_memory_limit_mb);
}

} // namespace

std::string user_folder_obstacle(const std::vector<std::string>& folders)
{
    std::vector<std::string> checked = folders;
    if (checked.empty())
        checked = { g_get_user_data_dir(), g_get_user_config_dir(), g_get_user_cache_dir() };
    for (const std::string& folder : checked) {
        if (g_file_test(folder.c_str(), G_FILE_TEST_EXISTS)
            && !g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR))
            return "无法启动显示网页的进程：" + folder
                + " 应当是一个文件夹，现在却是一个文件。请移走它，然后重新启动浏览器。";
    }
    return {};
}

WebKitWebContext* shared_web_context(const WebOptions& options)
{
    auto& contexts = web_contexts();
    auto key = key_of(options);
    auto found = contexts.find(key);
    if (found != contexts.end())
        return found->second;
    return contexts[key] = make_context(options);
}

namespace {

EngineOptions& current_engine_options()
{
    static EngineOptions options;
    return options;
}

// An existing context only: one made now would have nothing in it to clear.
WebKitWebContext* existing_web_context(const WebOptions& options);

} // namespace

WebKitSettings* shared_web_settings()
{
    static WebKitSettings* settings = [] {
        WebKitSettings* s = webkit_settings_new();
        // Without a GPU, painting on the CPU costs less memory at the same speed.
        webkit_settings_set_hardware_acceleration_policy(s, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        // Chinese pages render in the fonts the designs name (see font_family()).
        webkit_settings_set_default_font_family(s, default_font_family);
        webkit_settings_set_sans_serif_font_family(s, default_font_family);
        webkit_settings_set_serif_font_family(s, font_family("宋体").c_str());
        // Pages that name no encoding are taken as Chinese, as the system's engine took them, until
        // their bytes say otherwise (WebKitView::choose_charset()).
        webkit_settings_set_default_charset(s, legacy_charset);
        return s;
    }();
    return settings;
}

namespace {

WebKitWebContext* existing_web_context(const WebOptions& options)
{
    auto found = web_contexts().find(key_of(options));
    return found == web_contexts().end() ? nullptr : found->second;
}

} // namespace

void apply_engine_options(const EngineOptions& options)
{
    current_engine_options() = options;
    // Painting on the CPU stays the default (see shared_web_settings()); the GPU is the user's call.
    webkit_settings_set_hardware_acceleration_policy(shared_web_settings(),
        options.hardware_acceleration ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS
                                      : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

const EngineOptions& engine_options() { return current_engine_options(); }

bool hardware_acceleration_available()
{
    static const bool available = [] {
        WebKitSettings* probe = webkit_settings_new();
        webkit_settings_set_hardware_acceleration_policy(probe, WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);
        bool taken = webkit_settings_get_hardware_acceleration_policy(probe)
            == WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS;
        g_object_unref(probe);
        return taken;
    }();
    return available;
}

void clear_cache_if_asked(const WebOptions& options)
{
    WebKitWebContext* context = existing_web_context(options);
    if (!engine_options().clears_cache_at_exit || !context)
        return;
    constexpr guint longest_wait_ms = 5000;
    // Left to the engine's answer when the wait runs out, which frees it then.
    struct Wait {
        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        bool done = false;
        bool given_up = false;
    };
    auto* wait = new Wait;
    webkit_website_data_manager_clear(
        webkit_web_context_get_website_data_manager(context),
        WebKitWebsiteDataTypes(WEBKIT_WEBSITE_DATA_DISK_CACHE | WEBKIT_WEBSITE_DATA_MEMORY_CACHE), 0, nullptr,
        [](GObject* manager, GAsyncResult* result, gpointer data) {
            auto* wait = static_cast<Wait*>(data);
            webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(manager), result, nullptr);
            wait->done = true;
            g_main_loop_quit(wait->loop);
            if (wait->given_up) {
                g_main_loop_unref(wait->loop);
                delete wait;
            }
        },
        wait);
    guint timer = g_timeout_add(
        longest_wait_ms,
        [](gpointer loop) {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        wait->loop);
    if (!wait->done)
        g_main_loop_run(wait->loop);
    if (!wait->done) {
        wait->given_up = true;
        return;
    }
    g_source_remove(timer);
    g_main_loop_unref(wait->loop);
    delete wait;
}

gboolean decide_permission(WebKitWebView* web, WebKitPermissionRequest* request, gpointer)
{
    if (!WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request))
        return FALSE;
    if (!engine_options().allows_location) {
        webkit_permission_request_deny(request);
        return TRUE;
    }
    const std::string host = host_of(webkit_web_view_get_uri(web) ? webkit_web_view_get_uri(web) : "");
    g_object_ref(request);
    web_dialogs().ask(GTK_WIDGET(web), host + " 想要获取您的位置信息。是否允许？", [request](bool yes) {
        if (yes)
            webkit_permission_request_allow(request);
        else
            webkit_permission_request_deny(request);
        g_object_unref(request);
    });
    return TRUE;
}

} // namespace zeph::gtk
