#include "toolkit/gtk/held_frames.h"

#include <memory>

namespace zeph::gtk {

namespace {

// Subframe documents remembered at most; a page with more frames than this is rare.
constexpr size_t most_subframes = 256;

// Run in a world of the program's own, so that no page script can stand in for the DOM calls.
constexpr const char* script_world = "zeph-held-frames";

// Finds the frame element in the main document that loads `address` (or shows the document
// that asked) and gives it the notice instead: "frame". A link or form of that frame's document
// aimed at the top or the parent sends the main frame instead: "main"; a frame of another
// origin keeps its document to itself and gets the notice. "none" when there is no such frame.
constexpr const char* place_notice_script = R"JS(
(function(addresses, notice) {
    const aimsAtTop = (doc) => {
        if (!doc)
            return false;
        for (const item of doc.querySelectorAll('a[target], area[target], form[target], base[target]')) {
            const target = (item.getAttribute('target') || '').toLowerCase();
            const href = item.tagName === 'FORM' ? item.action : item.href;
            if ((target === '_top' || target === '_parent') && (item.tagName === 'BASE' || addresses.includes(href)))
                return true;
        }
        return false;
    };
    for (const frame of document.querySelectorAll('iframe, frame')) {
        if (!addresses.includes(frame.src))
            continue;
        let doc = null;
        try { doc = frame.contentDocument; } catch (e) { }
        if (aimsAtTop(doc))
            return 'main';
        frame.removeAttribute('src');
        frame.srcdoc = notice;
        return 'frame';
    }
    return 'none';
})(%s, %s)
)JS";

// Sends the frame element that loads `address` there again; "main" when there is none.
constexpr const char* send_on_script = R"JS(
(function(address) {
    const find = (doc) => {
        for (const frame of doc.querySelectorAll('iframe, frame')) {
            if (frame.src === address)
                return frame;
            let inner = null;
            try { inner = frame.contentDocument; } catch (e) { }
            const found = inner ? find(inner) : null;
            if (found)
                return found;
        }
        return null;
    };
    const frame = find(document);
    if (!frame)
        return 'main';
    frame.src = address;
    return 'frame';
})(%s)
)JS";

std::string json_string(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            g_snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c == '<') {
            out += "\\u003c"; // no "</script>" can end anything
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string referrer_of(WebKitNavigationAction* action)
{
    SoupMessageHeaders* headers
        = webkit_uri_request_get_http_headers(webkit_navigation_action_get_request(action));
    const char* referrer = headers ? soup_message_headers_get_one(headers, "Referer") : nullptr;
    return referrer ? referrer : "";
}

struct Pending {
    std::function<void()> found_in_main_frame;
    bool main_if_not_found;
};

// The script's answer, "none" when it gave none.
std::string script_answer(GObject* source, GAsyncResult* result)
{
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    std::string answer = "none";
    if (value) {
        if (jsc_value_is_string(value)) {
            gchar* text = jsc_value_to_string(value);
            answer = text ? text : "";
            g_free(text);
        }
        g_object_unref(value);
    } else {
        g_error_free(error);
    }
    return answer;
}

void on_placed(GObject* source, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    const std::string placed = script_answer(source, result);
    if (placed == "main" || (placed == "none" && pending->main_if_not_found))
        pending->found_in_main_frame();
}

void on_sent_on(GObject* source, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<std::function<void()>> in_main_frame(static_cast<std::function<void()>*>(data));
    if (script_answer(source, result) == "main")
        (*in_main_frame)();
}

} // namespace

void HeldFrames::note_subframe_document(const std::string& address)
{
    if (m_subframe_documents.size() >= most_subframes)
        m_subframe_documents.clear();
    m_subframe_documents.insert(address);
}

void HeldFrames::place(WebKitWebView* web, WebKitNavigationAction* action, const std::string& address,
    const std::string& frame_notice, std::function<void()> found_in_main_frame)
{
    const WebKitNavigationType type = webkit_navigation_action_get_navigation_type(action);
    if (type == WEBKIT_NAVIGATION_TYPE_RELOAD) {
        // Reloading the program's page in place of the address: it is on screen already.
        const char* shown = webkit_web_view_get_uri(web);
        if (!shown || address != shown)
            found_in_main_frame();
        return;
    }
    if (type == WEBKIT_NAVIGATION_TYPE_BACK_FORWARD) {
        found_in_main_frame();
        return;
    }
    // A subframe's document navigates itself far more often than it reaches for the top.
    const bool from_subframe = this->from_subframe(action);
    std::string addresses = "[" + json_string(address);
    if (from_subframe)
        addresses += "," + json_string(referrer_of(action));
    addresses += "]";
    gchar* script
        = g_strdup_printf(place_notice_script, addresses.c_str(), json_string(frame_notice).c_str());
    auto* pending = new Pending { std::move(found_in_main_frame), !from_subframe };
    webkit_web_view_evaluate_javascript(web, script, -1, script_world, nullptr, nullptr, on_placed, pending);
    g_free(script);
}

bool HeldFrames::from_subframe(WebKitNavigationAction* action) const
{
    const std::string referrer = referrer_of(action);
    return !referrer.empty() && m_subframe_documents.contains(referrer);
}

void HeldFrames::send_on(WebKitWebView* web, const std::string& address, std::function<void()> in_main_frame)
{
    gchar* script = g_strdup_printf(send_on_script, json_string(address).c_str());
    auto* pending = new std::function<void()>(std::move(in_main_frame));
    webkit_web_view_evaluate_javascript(web, script, -1, script_world, nullptr, nullptr, on_sent_on, pending);
    g_free(script);
}

} // namespace zeph::gtk
