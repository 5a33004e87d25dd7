#pragma once

// The control kinds. Setters are programmatic changes: they never fire click or selection
// handlers. The user_* members are user input (from a backend or a test): they update the model
// first and then fire the event, as a click or keystroke would.

#include "toolkit/badge.h"
#include "toolkit/control.h"

#include <functional>
#include <string>
#include <vector>

namespace zeph {

class Desktop;

enum class KeyCode : int { Enter = 13, Escape = 27, Up = 38, Down = 40, Delete = 46 };

enum class EditFilter {
    None,
    DigitsAndMinus, // the login window's account box
};

class EditBox final : public Control {
public:
    using Control::Control;

    const std::string& content() const { return m_content; }
    // Fires content changed, typed or set: the one exception to the programmatic rule.
    void set_content(const std::string&);
    // The content with its end from byte `from` on offered as a completion: selected after the
    // caret, so that the next key typed replaces it. Any other change of the content drops it.
    void set_completed(const std::string& content, size_t from);
    // Where the completion starts, or npos when there is none.
    size_t completion_from() const { return m_completion_from; }

    bool password() const { return m_password; }
    void set_password(bool);
    // A multi-line box is another widget than a single-line one: chosen when the window is built.
    bool multiline() const { return m_multiline; }
    void set_multiline(Badge<Desktop>, bool multiline) { m_multiline = multiline; }
    // The limit and the filter are the model's: the backend asks accepted_input() at every insert.
    // Longest content in GB18030 bytes, 0 for no limit.
    int max_bytes() const { return m_max_bytes; }
    void set_max_bytes(int bytes) { m_max_bytes = bytes; }
    EditFilter filter() const { return m_filter; }
    void set_filter(EditFilter filter) { m_filter = filter; }
    bool framed() const { return m_framed; }
    void set_framed(bool);
    // The first click into the box selects its whole text, the next places the caret, as an
    // address bar does. Chosen when the window is built.
    bool selects_all_on_click() const { return m_selects_all_on_click; }
    void set_selects_all_on_click(Badge<Desktop>, bool selects) { m_selects_all_on_click = selects; }
    // Load progress drawn inside the box, 0 to 1; 0 draws none.
    double progress() const { return m_progress; }
    void set_progress(double fraction);

    // The text that typing `typed` at the end would leave, after the filter and the byte limit.
    std::string accepted_input(const std::string& before, const std::string& typed) const;

    // User input: types text at the end (filtered and limited as the widget would), over the
    // completion when there is one.
    void user_type(const std::string& text);
    // User input: replaces the whole content (a paste over a selection), filtered and limited.
    void user_replace(const std::string& text);
    // User input: a key press; the handler sees it before the box does. True when the handler
    // took it (take_key()), so that the box does not act on it too.
    bool user_key(int key_code, int shift = 0);
    // Inside on_key_pressed: the key is the handler's alone.
    void take_key() { m_key_taken = true; }
    // A key that selects all and focuses the box (used by Ctrl+L in the main window).
    void focus_and_select();
    // User input: the box got or lost the keyboard focus.
    void user_focus_in();
    void user_focus_out();

    std::function<void(int key_code, int shift)> on_key_pressed;
    std::function<void()> on_content_changed;
    std::function<void()> on_focus_entered;
    std::function<void()> on_focus_left;
    // Backend hook: focus the widget and select its text.
    std::function<void()> on_focus_request;

private:
    void raise_focus_event(const std::function<void()>&);

    std::string m_content;
    size_t m_completion_from = std::string::npos;
    double m_progress = 0;
    bool m_password = false;
    bool m_multiline = false;
    int m_max_bytes = 0;
    EditFilter m_filter = EditFilter::None;
    bool m_framed = true;
    bool m_selects_all_on_click = false;
    bool m_key_taken = false;
};

class PictureBox final : public Control {
public:
    using Control::Control;

    // Whole PNG or ICO file bytes; empty shows nothing.
    const std::string& picture() const { return m_picture; }
    void set_picture(const std::string&);
    // 0xRRGGBB, or -1 for none.
    int background_colour() const { return m_background; }
    void set_background_colour(int);

private:
    std::string m_picture;
    int m_background = -1;
};

enum class ButtonStyle {
    Push, // a plain button with caption and optional picture
    Check, // a check-style super button: a click toggles checked
    Link, // a link-style button
    MenuEntry, // a flat full-width entry of a popup menu
    Flat, // an icon button without a frame (top bar)
    FlatCheck, // a check-style button drawn as its picture alone, without a frame (rating stars)
};

class SuperButton final : public Control {
public:
    using Control::Control;

    const std::string& picture() const { return m_picture; }
    void set_picture(const std::string&);
    // Picture shown while checked (check style), empty to reuse picture().
    const std::string& checked_picture() const { return m_checked_picture; }
    void set_checked_picture(const std::string&);
    bool checked() const { return m_checked; }
    void set_checked(bool);
    // The style picks the widget (a toggle button for check styles): chosen when the window is built.
    ButtonStyle style() const { return m_style; }
    void set_style(Badge<Desktop>, ButtonStyle style) { m_style = style; }
    bool check_style() const { return m_style == ButtonStyle::Check || m_style == ButtonStyle::FlatCheck; }

    // User input: a click. Ignored while disabled or hidden; a check-style button toggles first.
    void user_click();
    std::function<void()> on_click;

private:
    std::string m_picture;
    std::string m_checked_picture;
    bool m_checked = false;
    ButtonStyle m_style = ButtonStyle::Push;
};

class Label final : public Control {
public:
    using Control::Control;
    bool multiline() const { return m_multiline; }
    void set_multiline(bool);
    bool centred() const { return m_centred; }
    void set_centred(bool);

private:
    bool m_multiline = false;
    bool m_centred = false;
};

class ComboBox final : public Control {
public:
    using Control::Control;

    const std::vector<std::string>& items() const { return m_items; }
    void set_items(std::vector<std::string>);
    int current_item() const { return m_current; }
    // Programmatic: does not fire selection changed.
    void set_current_item(int);

    // User input: picks an item and fires selection changed.
    void user_select(int item);
    std::function<void()> on_selection_changed;

private:
    std::vector<std::string> m_items;
    int m_current = -1;
};

class CheckBox final : public Control {
public:
    using Control::Control;

    bool checked() const { return m_checked; }
    void set_checked(bool);
    // User input: toggles, then fires clicked. Ignored while disabled.
    void user_click();
    std::function<void()> on_click;

private:
    bool m_checked = false;
};

class PageControl final : public Control {
public:
    using Control::Control;

    // The height of the tabs above the pages, as the backends draw them: a page's controls are
    // placed from its top-left corner, this far below the page control's top.
    static constexpr int tab_strip_height = 25;

    int page_count() const { return static_cast<int>(m_pages.size()); }
    // The backend makes one tab per page when the window is built.
    void set_page_captions(Badge<Desktop>, const std::vector<std::string>& captions);
    std::vector<std::string> page_captions() const;
    const std::string& page_caption(int page) const;
    void set_page_caption(int page, const std::string&);
    bool page_hidden(int page) const;
    // Hiding is refused (returns false) when no page would stay visible; showing does not select
    // the page; hiding the current page makes the first visible page current.
    bool set_page_hidden(int page, bool hidden);
    int current_page() const { return m_current; }
    // Selecting a hidden page or one out of range is ignored.
    void set_current_page(int page);
    bool tabs_visible() const { return m_tabs_visible; }
    void set_tabs_visible(bool);

    // User input: a click on a tab.
    void user_select_page(int page);
    std::function<void()> on_page_changed;

private:
    struct Page {
        std::string caption;
        bool hidden = false;
    };
    std::vector<Page> m_pages;
    int m_current = 0;
    bool m_tabs_visible = true;
};

// Splitter bars, group boxes and plain picture buttons carry geometry and a caption only.
class PlainControl final : public Control {
public:
    using Control::Control;
    const std::string& picture() const { return m_picture; }
    void set_picture(const std::string& picture)
    {
        m_picture = picture;
        changed(Property::Picture);
    }
    // Splitter colour (0xRRGGBB) or -1.
    int background_colour() const { return m_background_colour; }
    void set_background_colour(int);

private:
    std::string m_picture;
    int m_background_colour = -1;
};

} // namespace zeph
