/*
 * Holds the state behind the control kinds and turns user input into handler calls. A setter
 * stores its value and reports the matching Property through changed(), so a backend redraws from
 * the model. Click, key and selection input first has to pass clickable(); the model is then
 * updated through those same setters, and the handler runs last, inside an EventScope on the
 * window, so it reads the new state. Edit box text takes a longer path: accepted_input() filters
 * it and set_completed() stores it.
 */
#include "toolkit/controls.h"

#include "platform/codec.h"
#include "toolkit/window.h"

#include <utility>

namespace zeph {

namespace {

// Walks up the parent chain, so disabling a group box also blocks the controls inside it although
// their own flag stays false. Hidden ancestors and pages that are not current are covered by
// shown().
bool clickable(const Control& control)
{
    for (const Control* c = &control; c; c = c->parent()) {
        if (c->disabled())
            return false;
    }
    return control.shown() && !control.window().destroyed();
}

// Splits UTF-8 text into whole characters.
std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> out;
    // The lead byte gives the length: 后 starts with 0xE5, and 0xE5 >> 4 is 0xE, so three bytes
    // stay together. A byte that cannot lead counts as one, which keeps the loop advancing on
    // malformed text.
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6    ? 2
            : (lead >> 4) == 0xE    ? 3
            : (lead >> 3) == 0x1E   ? 4
                                    : 1;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace

void EditBox::set_progress(double fraction)
{
    // Clamped before the comparison, so 1.5 after 1 is no change and reports nothing.
    fraction = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
    if (fraction == m_progress)
        return;
    m_progress = fraction;
    changed(Property::Progress);
}

// With npos as the start, set_completed() drops a pending completion.
void EditBox::set_content(const std::string& content) { set_completed(content, std::string::npos); }

void EditBox::set_completed(const std::string& content, size_t from)
{
    // Compared before the assignment overwrites the old text. Content is reported even for equal
    // text, because the completion may have moved; the handler runs only when the text differs.
    bool differs = content != m_content;
    m_content = content;
    // A start at or past the end leaves nothing to select: for "abcdef", 3 offers "def" and 6
    // offers nothing.
    m_completion_from = from < content.size() ? from : std::string::npos;
    changed(Property::Content);
    if (differs && on_content_changed) {
        EventScope scope(window());
        on_content_changed();
    }
}

// Goes character by character so that the limit never cuts one in half. With a limit of 5, "ab"
// plus "后退x" gives "ab后": 后 brings the count to 4, 退 would make it 6. Text already in `before` is
// neither filtered nor shortened.
std::string EditBox::accepted_input(const std::string& before, const std::string& typed) const
{
    std::string result = before;
    size_t bytes = gb18030_length(result);
    for (const std::string& character : characters(typed)) {
        if (m_filter == EditFilter::DigitsAndMinus) {
            // A multi-byte character becomes '\0' here and so fails the test below.
            char c = character.size() == 1 ? character[0] : '\0';
            if (!((c >= '0' && c <= '9') || c == '-'))
                continue;
        }
        if (!m_multiline && (character == "\r" || character == "\n"))
            continue;
        size_t length = gb18030_length(character);
        // Stops at the first character that does not fit, rather than skipping it for a shorter
        // one further on.
        if (m_max_bytes > 0 && bytes + length > static_cast<size_t>(m_max_bytes))
            break;
        bytes += length;
        result += character;
    }
    return result;
}

void EditBox::set_password(bool password)
{
    if (m_password == password)
        return;
    m_password = password;
    changed(Property::Password);
}

void EditBox::set_framed(bool framed)
{
    if (m_framed == framed)
        return;
    m_framed = framed;
    changed(Property::Framed);
}

void EditBox::user_type(const std::string& text)
{
    if (!clickable(*this))
        return;
    // Cuts off the completion before appending: "example" completed from 3, then "m" typed, leaves
    // "exam". Without a completion, npos keeps the whole content.
    set_content(accepted_input(m_content.substr(0, m_completion_from), text));
}

void EditBox::user_replace(const std::string& text)
{
    if (!clickable(*this))
        return;
    set_content(accepted_input({}, text));
}

bool EditBox::user_key(int key_code, int shift)
{
    if (!clickable(*this))
        return false;
    EventScope scope(window());
    // Cleared first, so that a take_key() called outside this key press does not count. The flag
    // is read after the handler returns, so the box must still exist then.
    m_key_taken = false;
    if (on_key_pressed)
        on_key_pressed(key_code, shift);
    return std::exchange(m_key_taken, false);
}

void EditBox::focus_and_select()
{
    if (on_focus_request)
        on_focus_request();
}

// The focus also comes and goes while a window is being taken down; its handlers are gone then.
void EditBox::raise_focus_event(const std::function<void()>& handler)
{
    // clickable() is not asked here, so a box that was just disabled or hidden still reports
    // losing the focus.
    if (window().destroyed() || !handler)
        return;
    EventScope scope(window());
    handler();
}

void EditBox::user_focus_in() { raise_focus_event(on_focus_entered); }

void EditBox::user_focus_out() { raise_focus_event(on_focus_left); }

void PictureBox::set_picture(const std::string& picture)
{
    m_picture = picture;
    changed(Property::Picture);
}

void PictureBox::set_background_colour(int colour)
{
    m_background = colour;
    changed(Property::BackgroundColour);
}

void SuperButton::set_picture(const std::string& picture)
{
    m_picture = picture;
    changed(Property::Picture);
}

void SuperButton::set_checked_picture(const std::string& picture)
{
    m_checked_picture = picture;
    // Reported as Picture, like the normal image, so a peer has to consider both on that property.
    changed(Property::Picture);
}

void SuperButton::set_checked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    changed(Property::Checked);
}

void SuperButton::user_click()
{
    if (!clickable(*this))
        return;
    EventScope scope(window());
    // Toggled before the handler, which therefore reads the new state from checked().
    if (check_style())
        set_checked(!m_checked);
    if (on_click)
        on_click();
}

void Label::set_multiline(bool multiline)
{
    if (m_multiline == multiline)
        return;
    m_multiline = multiline;
    changed(Property::Alignment);
}

void Label::set_centred(bool centred)
{
    if (m_centred == centred)
        return;
    m_centred = centred;
    changed(Property::Alignment);
}

void ComboBox::set_items(std::vector<std::string> items)
{
    m_items = std::move(items);
    // The selection is kept by index, not by text: current item 2 survives a new list of three
    // items, but becomes -1 with two.
    if (m_current >= static_cast<int>(m_items.size()))
        m_current = -1;
    changed(Property::Items);
}

void ComboBox::set_current_item(int item)
{
    // -1 is valid and clears the selection. The cast matters: compared with an unsigned size, -1
    // would count as huge and be refused.
    if (item < -1 || item >= static_cast<int>(m_items.size()))
        return;
    m_current = item;
    changed(Property::CurrentItem);
}

void ComboBox::user_select(int item)
{
    // Unlike set_current_item(), a user cannot pick -1. Picking the item already current still
    // fires the handler.
    if (!clickable(*this) || item < 0 || item >= static_cast<int>(m_items.size()))
        return;
    EventScope scope(window());
    set_current_item(item);
    if (on_selection_changed)
        on_selection_changed();
}

void CheckBox::set_checked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    changed(Property::Checked);
}

void CheckBox::user_click()
{
    if (!clickable(*this))
        return;
    EventScope scope(window());
    set_checked(!m_checked);
    if (on_click)
        on_click();
}

void PageControl::set_page_captions(Badge<Desktop>, const std::vector<std::string>& captions)
{
    // Starts over with all pages visible. The current page index is left alone and no change is
    // reported.
    m_pages.clear();
    for (const std::string& caption : captions)
        m_pages.push_back({ caption, false });
}

std::vector<std::string> PageControl::page_captions() const
{
    std::vector<std::string> captions;
    for (const Page& page : m_pages)
        captions.push_back(page.caption);
    return captions;
}

const std::string& PageControl::page_caption(int page) const
{
    // Static, so that the returned reference stays valid for an index out of range.
    static const std::string none;
    return page >= 0 && page < page_count() ? m_pages[page].caption : none;
}

void PageControl::set_page_caption(int page, const std::string& caption)
{
    if (page < 0 || page >= page_count())
        return;
    m_pages[page].caption = caption;
    changed(Property::PageCaption);
}

bool PageControl::page_hidden(int page) const
{
    // An index out of range counts as hidden, so callers that select a page need only this one
    // test.
    return page < 0 || page >= page_count() || m_pages[page].hidden;
}

bool PageControl::set_page_hidden(int page, bool hidden)
{
    if (page < 0 || page >= page_count())
        return false;
    // Comes before the count below, so hiding an already hidden page succeeds even when a single
    // page is left visible.
    if (m_pages[page].hidden == hidden)
        return true;
    if (hidden) {
        int visible = 0;
        for (const Page& p : m_pages)
            visible += p.hidden ? 0 : 1;
        // The count includes this page, known to be visible here, so 1 means it is the last.
        if (visible <= 1)
            return false;
    }
    m_pages[page].hidden = hidden;
    changed(Property::PageHidden);
    // The flag is already set, so the search passes over this page, and the count above guarantees
    // another visible one. With three visible pages, hiding current page 2 selects page 0.
    // on_page_changed is not fired.
    if (hidden && page == m_current) {
        for (int i = 0; i < page_count(); ++i) {
            if (!m_pages[i].hidden) {
                m_current = i;
                changed(Property::CurrentPage);
                break;
            }
        }
    }
    return true;
}

void PageControl::set_current_page(int page)
{
    if (page_hidden(page) || page == m_current)
        return;
    m_current = page;
    changed(Property::CurrentPage);
}

void PageControl::set_tabs_visible(bool visible)
{
    if (m_tabs_visible == visible)
        return;
    m_tabs_visible = visible;
    changed(Property::TabsVisible);
}

void PageControl::user_select_page(int page)
{
    if (!clickable(*this) || page_hidden(page))
        return;
    // A click on the current tab changes nothing in the model but still fires on_page_changed.
    EventScope scope(window());
    set_current_page(page);
    if (on_page_changed)
        on_page_changed();
}

void PlainControl::set_background_colour(int colour)
{
    if (m_background_colour == colour)
        return;
    m_background_colour = colour;
    changed(Property::BackgroundColour);
}

} // namespace zeph
