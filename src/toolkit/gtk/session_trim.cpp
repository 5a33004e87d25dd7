/*
 * Cuts a web view's back/forward list down to its current item by way of the view's serialized
 * session. The session is read as a GVariant, a new one is built around the one item, and the view
 * is told to restore it. Clearing history does this first and then empties the page caches, even
 * when the cut failed.
 */
#include "toolkit/gtk/session_trim.h"

namespace zeph::gtk {

namespace {

// WebKitGTK's session state, version 2: (version, items, current index), each item a title, the
// main frame's state and an external-links policy.
constexpr const char* session_type = "(qa(s(ssssasmayxx(ii)dm(sa(uaysxmxmds))av)u)mu)";
// The type string above describes this version alone, so a session of another version is left as
// it is.
constexpr guint16 session_version = 2;

} // namespace

bool keep_only_current_step(WebKitWebView* web)
{
    WebKitWebViewSessionState* state = webkit_web_view_get_session_state(web);
    GBytes* bytes = webkit_web_view_session_state_serialize(state);
    webkit_web_view_session_state_unref(state);
    // FALSE makes GLib check the bytes against the type; parts that do not fit read as default
    // values. The variant holds its own reference to the bytes, so they can be released at once.
    GVariant* session
        = g_variant_ref_sink(g_variant_new_from_bytes(G_VARIANT_TYPE(session_type), bytes, FALSE));
    g_bytes_unref(bytes);

    bool kept = false;
    GVariant* version = g_variant_get_child_value(session, 0);
    GVariant* items = g_variant_get_child_value(session, 1);
    GVariant* current = g_variant_get_child_value(session, 2);
    // Null when the session has no current item; the list is then left alone.
    GVariant* index = g_variant_get_maybe(current);
    const gsize count = g_variant_n_children(items);
    if (g_variant_get_uint16(version) == session_version && index && g_variant_get_uint32(index) < count) {
        // From five items with index 3, the fourth is kept and becomes the only one, so its index
        // must be written as 0.
        GVariant* item = g_variant_get_child_value(items, g_variant_get_uint32(index));
        GVariant* parts[] = {
            g_variant_new_uint16(session_version),
            g_variant_new_array(g_variant_get_type(item), &item, 1),
            g_variant_new_maybe(G_VARIANT_TYPE_UINT32, g_variant_new_uint32(0)),
        };
        // The tuple takes over the floating parts, so they are not released one by one; `item` was
        // a reference of our own and is.
        GVariant* trimmed = g_variant_ref_sink(g_variant_new_tuple(parts, G_N_ELEMENTS(parts)));
        GBytes* data = g_variant_get_data_as_bytes(trimmed);
        // Null when WebKit does not accept the data; `kept` then stays false.
        if (WebKitWebViewSessionState* one = webkit_web_view_session_state_new(data)) {
            webkit_web_view_restore_session_state(web, one);
            webkit_web_view_session_state_unref(one);
            kept = true;
        }
        g_bytes_unref(data);
        g_variant_unref(trimmed);
        g_variant_unref(item);
    }
    if (index)
        g_variant_unref(index);
    g_variant_unref(current);
    g_variant_unref(items);
    g_variant_unref(version);
    g_variant_unref(session);
    return kept;
}

void forget_history(WebKitWebView* web)
{
    if (!keep_only_current_step(web))
        g_warning("the view's back and forward steps could not be cleared");
    WebKitWebsiteDataManager* data
        = webkit_web_context_get_website_data_manager(webkit_web_view_get_context(web));
    // A time span of 0 clears entries of any age. The clearing is asynchronous and no callback is
    // given, so it may still be going on after the return.
    webkit_website_data_manager_clear(data,
        static_cast<WebKitWebsiteDataTypes>(
            WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE),
        0, nullptr, nullptr, nullptr);
}

} // namespace zeph::gtk
