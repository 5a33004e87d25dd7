#include "web_page_support.h"

#include "toolkit/declaration.h"

namespace zeph::gtk::test {

std::string html_page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>"
        + body + "</body></html>";
}

LocalServer::Page page(std::string body)
{
    LocalServer::Page page;
    page.body = std::move(body);
    return page;
}

std::string run_script(WebKitWebView* web, const std::string& script)
{
    struct Answer {
        bool done = false;
        std::string text;
    } answer;
    webkit_web_view_evaluate_javascript(
        web, script.c_str(), -1, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* answer = static_cast<Answer*>(data);
            GError* error = nullptr;
            JSCValue* value
                = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
            if (value) {
                gchar* text = jsc_value_to_string(value);
                answer->text = text ? text : "";
                g_free(text);
                g_object_unref(value);
            } else {
                answer->text = std::string("error: ") + error->message;
                g_error_free(error);
            }
            answer->done = true;
        },
        &answer);
    spin_until([&] { return answer.done; });
    return answer.text;
}

HtmlView& load_view_window(Desktop& desktop, Frame frame, std::function<void(HtmlView&)> bind)
{
    desktop.register_window("w",
        {
            [frame] {
                WindowDecl decl = window("w", 800, 600).frame(frame);
                decl.add(html_view("浏览框", 0, 0, 800, 600));
                return decl;
            },
            [bind = std::move(bind)](Window& w) { bind(w.get<HtmlView>("浏览框")); },
        });
    return desktop.load_window("w")->get<HtmlView>("浏览框");
}

} // namespace zeph::gtk::test
