/*
 * Turns a control's declared look and raw picture bytes into GTK style sheets and pixbufs. Text
 * style becomes one CSS rule, which set_widget_css attaches through a provider stored on the
 * widget itself, so that the next call can find and replace it. Pictures pass through one
 * process-wide cache, ordered by last use and bounded by size and count. The cache takes no lock,
 * so callers stay on one thread.
 */
#include "toolkit/gtk/widget_style.h"

#include "toolkit/gtk/icon_images.h"

#include <atk/atk.h>
#include <gdkmm/pixbufloader.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <functional>
#include <list>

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
    // Holds '#', six digits and the terminator. The mask keeps the number to six digits: 0x1FF8000
    // gives #ff8000. An unset colour of -1 would come out as white, so callers test for it first.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFF);
    return text;
}

void set_widget_css(Gtk::Widget& widget, const std::string& css)
{
    GtkWidget* raw = widget.gobj();
    GtkStyleContext* context = gtk_widget_get_style_context(raw);
    // The old provider is still alive here: the widget's data holds a reference until the key is
    // set again below.
    if (auto* old = static_cast<GtkStyleProvider*>(g_object_get_data(G_OBJECT(raw), css_key)))
        gtk_style_context_remove_provider(context, old);
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider(
        context, GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The widget takes over the reference from gtk_css_provider_new. Setting the key drops the
    // previous provider's reference, and the widget's end drops this one.
    g_object_set_data_full(G_OBJECT(raw), css_key, provider, g_object_unref);
}

void apply_text_style(Gtk::Widget& widget, const Control& control, const std::string& node)
{
    // The whole rule is rebuilt at each call, so bold or a colour that was taken away leaves
    // nothing behind. A bold label of size 12 in 0xFF0000 gets: label { font-family: "...";
    // font-size: 12pt; font-weight: bold; color: #ff0000; }.
    std::string rules = "font-family: \"" + font_family(control.font()) + "\"; ";
    int size = control.font_size() > 0 ? control.font_size() : default_font_size;
    rules += "font-size: " + std::to_string(size) + "pt; ";
    if (control.bold())
        rules += "font-weight: bold; ";
    if (control.text_colour() >= 0)
        rules += "color: " + css_colour(control.text_colour()) + "; ";
    set_widget_css(widget, node + " { " + rules + "}");
}

namespace {

Glib::RefPtr<Gdk::Pixbuf> load_image(std::string_view bytes)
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

Glib::RefPtr<Gdk::Pixbuf> decode(const std::string& bytes)
{
    // The ICO loader reads bitmap images only; the PNG images that most favicons hold now are
    // decoded on their own.
    IconImages icon = icon_images(bytes);
    if (icon.largest_is_png) {
        if (auto picture = load_image(icon.largest))
            return picture;
    }
    if (auto picture = load_image(bytes))
        return picture;
    // Reached when the file as a whole cannot be read: a PNG inside it may still decode, even if
    // it is not the largest image.
    return load_image(icon.largest_png);
}

// The same few dozen pictures are set again and again (a badge per page, a verdict banner per
// load, a button's picture at every state change): each is decoded once. The pictures are
// never drawn into, so one decoded copy serves every widget. Least recently used go first.
class DecodedPictures {
public:
    Glib::RefPtr<Gdk::Pixbuf> get(const std::string& bytes)
    {
        const size_t hash = std::hash<std::string> {}(bytes);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            // The hash rules out nearly every entry cheaply; the bytes settle a collision.
            if (it->hash == hash && it->bytes == bytes) {
                // Splicing relinks the node without copying it, so the iterator is still valid on
                // the next line.
                m_entries.splice(m_entries.begin(), m_entries, it);
                return it->picture;
            }
        }
        // A failed decode is stored too, as a null picture, so bad bytes are not tried again while
        // the entry lasts.
        Entry entry { hash, bytes, decode(bytes), 0 };
        entry.cost = bytes.size()
            + (entry.picture
                    ? static_cast<size_t>(entry.picture->get_rowstride()) * entry.picture->get_height()
                    : 0);
        // Storing this one would push out every other entry and then itself, so it is handed out
        // uncached.
        if (entry.cost > max_cost)
            return entry.picture;
        m_cost += entry.cost;
        m_entries.push_front(std::move(entry));
        // The new entry fits the budget alone, so the loop stops before it reaches the front and
        // front() below is valid.
        while (m_cost > max_cost || m_entries.size() > max_entries) {
            m_cost -= m_entries.back().cost;
            m_entries.pop_back();
        }
        return m_entries.front().picture;
    }

private:
    // This is 8,388,608 bytes, counting the file's bytes and the decoded pixels together.
    static constexpr size_t max_cost = 8 << 20;
    static constexpr size_t max_entries = 96;
    struct Entry {
        size_t hash;
        std::string bytes;
        Glib::RefPtr<Gdk::Pixbuf> picture;
        size_t cost;
    };
    std::list<Entry> m_entries;
    size_t m_cost = 0;
};

} // namespace

Glib::RefPtr<Gdk::Pixbuf> pixbuf_from_bytes(const std::string& bytes)
{
    if (bytes.empty())
        return {};
    static DecodedPictures pictures;
    return pictures.get(bytes);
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
