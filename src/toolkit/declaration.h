#pragma once

// Windows are declared as data: one ControlDecl per control, in design order, with the texts and
// geometry as built. A subsystem declares its controls with the builders below, for example
//
//     decl.add(button("后退", 82, 30, 32, 32).image("nav/back.png").tip("后退").flat());
//
// Pictures are named by resource path (resources/) and loaded when the window is built.

#include "toolkit/controls.h"
#include "toolkit/window.h"

#include <functional>
#include <string>
#include <vector>

namespace zeph {

struct ControlDecl {
    ControlKind kind = ControlKind::Label;
    std::string name;
    std::string parent; // empty: the window itself
    int page = -1;      // page of the parent page control
    Rect rect;
    std::string caption; // caption, or the content of an edit box
    std::string tooltip;
    std::string picture;         // resource path
    std::string checked_picture; // resource path, check-style buttons
    bool visible = true;
    bool disabled = false;
    bool checked = false;
    ButtonStyle style = ButtonStyle::Push;
    bool password = false;
    bool multiline = false;
    bool framed = true;
    bool centred = false;
    int max_bytes = 0;
    EditFilter filter = EditFilter::None;
    std::vector<std::string> items; // combo items, or page captions of a page control
    int current = -1;               // current combo item or page
    bool tabs_visible = true;
    int background_colour = -1;
    int text_colour = -1;
    std::string font;
    int font_size = 0;
    bool bold = false;
    std::string start_address; // HTML views

    ControlDecl& in(const std::string& parent_name, int page_index = -1);
    ControlDecl& text(const std::string& value);
    ControlDecl& tip(const std::string& value);
    ControlDecl& image(const std::string& resource);
    ControlDecl& checked_image(const std::string& resource);
    ControlDecl& hidden();
    ControlDecl& disable();
    ControlDecl& check(bool value = true);
    ControlDecl& check_style();
    ControlDecl& link();
    ControlDecl& entry();
    ControlDecl& flat();
    ControlDecl& flat_check();
    ControlDecl& secret();
    ControlDecl& lines();
    ControlDecl& frameless();
    ControlDecl& centre();
    ControlDecl& limit(int bytes);
    ControlDecl& only(EditFilter);
    ControlDecl& list(std::vector<std::string>);
    ControlDecl& select(int index);
    ControlDecl& no_tabs();
    ControlDecl& colour(int rgb);
    ControlDecl& ink(int rgb);
    ControlDecl& typeface(const std::string& family, int size = 0);
    ControlDecl& heavy();
    ControlDecl& start(const std::string& address);
};

ControlDecl edit(const std::string& name, int left, int top, int width, int height);
ControlDecl picture_box(const std::string& name, int left, int top, int width, int height);
ControlDecl button(const std::string& name, int left, int top, int width, int height);
ControlDecl label(const std::string& name, int left, int top, int width, int height);
ControlDecl combo(const std::string& name, int left, int top, int width, int height);
ControlDecl check_box(const std::string& name, int left, int top, int width, int height);
ControlDecl pages(const std::string& name, int left, int top, int width, int height);
ControlDecl splitter(const std::string& name, int left, int top, int width, int height);
ControlDecl group(const std::string& name, int left, int top, int width, int height);
ControlDecl picture_button(const std::string& name, int left, int top, int width, int height);
ControlDecl html_view(const std::string& name, int left, int top, int width, int height);

struct WindowDecl {
    std::string name;
    std::string caption;
    int width = 0;
    int height = 0;
    Frame frame = Frame::Fixed;
    std::string icon;       // resource path
    std::string background; // resource path
    int background_colour = -1;
    int min_width = 0;
    int min_height = 0;
    std::vector<ControlDecl> controls;

    void add(ControlDecl);
    void add(std::vector<ControlDecl>);
};

// How a window is made: its declaration, then the binding of its handlers once it is built.
struct WindowRecipe {
    std::function<WindowDecl()> declare;
    std::function<void(Window&)> bind;
};

} // namespace zeph
