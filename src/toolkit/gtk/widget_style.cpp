#include "toolkit/gtk/widget_style.h"

#include <atk/atk.h>
#include <gdkmm/pixbufloader.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>

namespace zeph::gtk {

namespace {

constexpr const char* css_key = "zeph-css-provider";

} // namespace

std::string font_family(const std::string& declared)
{
    if (declared.empty() || declared == "微软雅黑")
        return default_font_family;
    if (declared == "宋体")
        return "Noto Serif CJK SC";
    return declared;
}

std::string css_colour(int rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFF);
    return text;
}

void set_widget_css(Gtk::Widget& widget, const std::string& css)
{
    GtkWidget* raw = widget.gobj();
    GtkStyleContext* context = gtk_widget_get_style_context(raw);
    if (auto* old = static_cast<GtkStyleProvider*>(g_object_get_data(G_OBJECT(raw), css_key)))
        gtk_style_context_remove_provider(context, old);
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider(
        context, GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_set_data_full(G_OBJECT(raw), css_key, provider, g_object_unref);
}

void apply_text_style(Gtk::Widget& widget, const Control& control, const std::string& node)
{
    std::string rules = "font-family: \"" + font_family(control.font()) + "\"; ";
    int size = control.font_size() > 0 ? control.font_size() : default_font_size;
    rules += "font-size: " + std::to_string(size) + "pt; ";
    if (control.bold())
        rules += "font-weight: bold; ";
    if (control.text_colour() >= 0)
        rules += "color: " + css_colour(control.text_colour()) + "; ";
    set_widget_css(widget, node + " { " + rules + "}");
}

Glib::RefPtr<Gdk::Pixbuf> pixbuf_from_bytes(const std::string& bytes)
{
    if (bytes.empty())
        return {};
    try {
        auto loader = Gdk::PixbufLoader::create();
        loader->write(reinterpret_cast<const guint8*>(bytes.data()), bytes.size());
        loader->close();
        return loader->get_pixbuf();
    } catch (const Glib::Error&) {
        // Not an image the loaders know: show nothing, as an empty picture would.
        return {};
    }
}

Glib::RefPtr<Gdk::Pixbuf> fit_within(const Glib::RefPtr<Gdk::Pixbuf>& picture, int width, int height)
{
    if (!picture || width <= 0 || height <= 0)
        return picture;
    int w = picture->get_width();
    int h = picture->get_height();
    if (w <= width && h <= height)
        return picture;
    double scale = std::min(static_cast<double>(width) / w, static_cast<double>(height) / h);
    int scaled_w = std::max(1, static_cast<int>(w * scale + 0.5));
    int scaled_h = std::max(1, static_cast<int>(h * scale + 0.5));
    return picture->scale_simple(scaled_w, scaled_h, Gdk::INTERP_BILINEAR);
}

void set_accessible_id(Gtk::Widget& widget, const std::string& id)
{
    if (AtkObject* accessible = gtk_widget_get_accessible(widget.gobj()))
        atk_object_set_accessible_id(accessible, id.c_str());
}

void set_accessible_name(Gtk::Widget& widget, const std::string& name)
{
    if (AtkObject* accessible = gtk_widget_get_accessible(widget.gobj()))
        atk_object_set_name(accessible, name.c_str());
}

} // namespace zeph::gtk
