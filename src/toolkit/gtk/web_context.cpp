#include "toolkit/gtk/web_context.h"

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
    const std::string cache = options.data_dir + "/cache";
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

WebKitWebContext* shared_web_context(const WebOptions& options)
{
    static std::map<std::tuple<std::string, std::string, unsigned>, WebKitWebContext*> contexts;
    auto key = std::make_tuple(options.data_dir, options.proxy, options.web_memory_limit_mb);
    auto found = contexts.find(key);
    if (found != contexts.end())
        return found->second;
    return contexts[key] = make_context(options);
}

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
        // Pages that name no encoding are taken as Chinese, as the system's engine took them.
        webkit_settings_set_default_charset(s, "GB18030");
        return s;
    }();
    return settings;
}

} // namespace zeph::gtk
