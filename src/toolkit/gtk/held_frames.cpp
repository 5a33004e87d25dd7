#include "toolkit/gtk/held_frames.h"

#include <memory>

namespace zeph::gtk {

namespace {

// Subframe documents remembered at most; a page with more frames than this is rare.
constexpr size_t most_subframes = 256;

// Run in a world of the program's own, so that no page script can stand in for the DOM calls.
constexpr const char* script_world = "zeph-held-frames";

// Finds the frame element that loads `addresses` or shows the document that asked, in the main
// document and in the frames of its origin within it, and gives it the notice instead: "frame".
// A link or form of a frame's document aimed at the top sends the main frame instead, and so
// does one aimed at the parent of a frame of the main document: "main"; aimed at the parent of
// a deeper frame, that parent gets the notice. A document leaving for another origin tells only
// its own origin as the referrer: when that is not the main document's, the frame of that
// origin is the one. "none" when there is no such frame.
constexpr const char* place_notice_script = R"JS(
(function(addresses, referrer, notice) {
    const originOf = (address) => { try { return new URL(address).origin; } catch (e) { return ''; } };
    const referrerOrigin = originOf(referrer);
    const byOrigin = referrer !== '' && referrer === referrerOrigin + '/' && referrerOrigin !== location.origin;
    const aimOf = (doc) => {
        if (!doc)
            return '';
        for (const item of doc.querySelectorAll('a[target], area[target], form[target], base[target]')) {
            const target = (item.getAttribute('target') || '').toLowerCase();
            const href = item.tagName === 'FORM' ? item.action : item.href;
            if ((target === '_top' || target === '_parent') && (item.tagName === 'BASE' || addresses.includes(href)))
                return target;
        }
        return '';
    };
    const show = (frame) => {
        frame.removeAttribute('src');
        frame.srcdoc = notice;
        return 'frame';
    };
    const visit = (doc, outer) => {
        for (const frame of doc.querySelectorAll('iframe, frame')) {
            let inner = null;
            try { inner = frame.contentDocument; } catch (e) { }
            const aim = aimOf(inner);
            if (aim === '_top' || (aim === '_parent' && !outer))
                return 'main';
            if (aim === '_parent')
                return show(outer);
            if (addresses.includes(frame.src) || (inner && addresses.includes(inner.URL))
                || (byOrigin && !inner && originOf(frame.src) === referrerOrigin))
                return show(frame);
            const found = inner ? visit(inner, frame) : 'none';
            if (found !== 'none')
                return found;
        }
        return 'none';
    };
    return visit(document, null);
})(%s, %s, %s)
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
    const std::string referrer = referrer_of(action);
    const bool from_subframe = this->from_subframe(action);
    std::string addresses = "[" + json_string(address);
    if (from_subframe)
        addresses += "," + json_string(referrer);
    addresses += "]";
    gchar* script = g_strdup_printf(place_notice_script, addresses.c_str(), json_string(referrer).c_str(),
        json_string(frame_notice).c_str());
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
