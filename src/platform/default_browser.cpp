/*
 * Asks GIO for the handler of http links and compares its desktop id with ours, or registers our
 * desktop file for each web type.
 */
#include "platform/default_browser.h"

#include <gio/gio.h>

#include <array>

namespace zeph {

namespace {

constexpr std::array<const char*, 3> web_types
    = { "x-scheme-handler/http", "x-scheme-handler/https", "text/html" };

} // namespace

DesktopDefaultBrowser::DesktopDefaultBrowser(std::string desktop_id)
    : m_desktop_id(std::move(desktop_id))
{
}

bool DesktopDefaultBrowser::is_default() const
{
    // http decides: it is what links from other programs open with.
    GAppInfo* handler = g_app_info_get_default_for_type(web_types[0], FALSE);
    if (!handler)
        return false;
    // An application without a desktop file may have no id, hence the null check.
    const char* id = g_app_info_get_id(handler);
    bool ours = id && m_desktop_id == id;
    g_object_unref(handler);
    return ours;
}

bool DesktopDefaultBrowser::make_default()
{
    // The desktop knows the program only by an installed desktop file.
    GAppInfo* ours = nullptr;
    GList* all = g_app_info_get_all();
    for (GList* item = all; item; item = item->next) {
        const char* id = g_app_info_get_id(G_APP_INFO(item->data));
        // Freeing the list drops its reference to every entry, so the match needs one of its own.
        if (!ours && id && m_desktop_id == id)
            ours = G_APP_INFO(g_object_ref(item->data));
    }
    g_list_free_full(all, g_object_unref);
    if (!ours)
        return false;
    bool done = true;
    // A refused type does not stop the others, so a false result may still leave some types
    // changed.
    for (const char* type : web_types) {
        if (!g_app_info_set_as_default_for_type(ours, type, nullptr))
            done = false;
    }
    g_object_unref(ours);
    return done;
}

} // namespace zeph
