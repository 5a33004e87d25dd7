#pragma once

// Looks shared by every widget of the backend: fonts, colours, pictures and accessible names.

#include "toolkit/control.h"

#include <gdkmm/pixbuf.h>
#include <gtkmm/widget.h>

#include <string>

namespace zeph::gtk {

// The families that the windows are designed with are not on this system; these stand in.
std::string font_family(const std::string& declared);
constexpr const char* default_font_family = "Noto Sans CJK SC";
constexpr int default_font_size = 9;

// "#rrggbb" for 0xRRGGBB.
std::string css_colour(int rgb);

// Applies the control's font, size, weight and text colour to `widget` (and, by inheritance, to
// the widgets inside it). `node` is the CSS node name of the widget ("button", "label", ...).
void apply_text_style(Gtk::Widget& widget, const Control& control, const std::string& node);

// Adds `css` as the widget's own style sheet, replacing one added before by this function.
void set_widget_css(Gtk::Widget& widget, const std::string& css);

// The image in a whole PNG or ICO file; null when the bytes are empty or not an image. The same
// bytes give the same picture, decoded once: it must not be drawn into.
Glib::RefPtr<Gdk::Pixbuf> pixbuf_from_bytes(const std::string& bytes);

// The name assistive tools and the end-to-end tests find the widget by.
void set_accessible_id(Gtk::Widget& widget, const std::string& id);
void set_accessible_name(Gtk::Widget& widget, const std::string& name);

} // namespace zeph::gtk
