#include "toolkit/gtk/web_context.h"

#include "toolkit/gtk/widget_style.h"

#include <map>
#include <utility>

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

WebKitWebContext* make_context(const WebOptions& options)
{
    WebKitWebsiteDataManager* manager = make_data_manager(options);
    if (!options.proxy.empty()) {
        WebKitNetworkProxySettings* proxy = webkit_network_proxy_settings_new(options.proxy.c_str(), nullptr);
        webkit_website_data_manager_set_network_proxy_settings(
            manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy);
        webkit_network_proxy_settings_free(proxy);
    }
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    // Pages run in a sandboxed web process; this must be set before the first one starts.
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    return context;
}

} // namespace

WebKitWebContext* shared_web_context(const WebOptions& options)
{
    static std::map<std::pair<std::string, std::string>, WebKitWebContext*> contexts;
    auto key = std::make_pair(options.data_dir, options.proxy);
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
