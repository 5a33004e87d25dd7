#include "toolkit/gtk/form_targets.h"

namespace zeph::gtk {

namespace {

// A target that names no frame of the page would open a window: "_blank", or a name of a window
// that never exists here. Such a form goes to the top frame, where a new window's page would be
// seen. Both roads of sending are covered: the submit event (buttons, requestSubmit) and
// HTMLFormElement.submit(), which fires no event.
constexpr const char* retarget_script = R"js(
(() => {
    const names_a_frame = (name) => {
        const search = (w, depth) => {
            if (depth > 8) return false;
            try { if (w.frames[name]) return true; } catch (e) { }
            for (let i = 0; i < w.frames.length; ++i) {
                if (search(w.frames[i], depth + 1)) return true;
            }
            return false;
        };
        return search(window.top, 0);
    };
    const opens_window = (name) => {
        if (!name) return false;
        const lower = name.toLowerCase();
        if (lower === '_blank') return true;
        if (lower === '_self' || lower === '_parent' || lower === '_top') return false;
        return !names_a_frame(name);
    };
    const retarget = (form, submitter) => {
        if (submitter && submitter.hasAttribute('formtarget')) {
            if (opens_window(submitter.getAttribute('formtarget'))) submitter.setAttribute('formtarget', '_top');
            return;
        }
        const base = document.querySelector('base[target]');
        const target = form.getAttribute('target') ?? (base ? base.getAttribute('target') : '');
        if (opens_window(target)) form.setAttribute('target', '_top');
    };
    addEventListener('submit', (event) => {
        if (event.target instanceof HTMLFormElement) retarget(event.target, event.submitter);
    }, true);
    const submit = HTMLFormElement.prototype.submit;
    HTMLFormElement.prototype.submit = function () {
        retarget(this, null);
        return submit.call(this);
    };
})();
)js";

} // namespace

void keep_form_submissions_in_view(WebKitWebView* web)
{
    WebKitUserScript* script = webkit_user_script_new(retarget_script, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(web), script);
    webkit_user_script_unref(script);
}

} // namespace zeph::gtk
