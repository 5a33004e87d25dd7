/*
 * Offers addresses from the history under 地址栏 and completes a typed host in the box itself. The
 * handlers set by bind_suggestion_list share one ListState: a content change runs suggest, which
 * refills the state, while keys and clicks move the choice or open an address. show copies the
 * state to the controls, so whatever changes the rows or the choice has to call it afterwards.
 */
#include "browse/suggestion_list.h"

#include "browse/shown_address.h"
#include "history/suggestions.h"
#include "main_window_controls.h"
#include "toolkit/controls.h"

#include <memory>

namespace zeph::browse {

namespace {

// Used both to place the rows and, in show, to size the frame around them, so that the two stay in
// step.
constexpr int row_height = 26;
constexpr int key_up = static_cast<int>(KeyCode::Up);
constexpr int key_down = static_cast<int>(KeyCode::Down);
constexpr int key_delete = static_cast<int>(KeyCode::Delete);

struct ListState {
    explicit ListState(const History& history)
        : suggester(history)
    {
    }
    history::Suggester suggester;
    std::vector<history::Suggestion> shown;
    // Index into shown, or -1 when what was typed stands. close and suggest reset it and the
    // Delete key clamps it whenever shown is replaced, so 0 or more is a valid index.
    int chosen = -1;
    // What the user's own typing left in the box, completion aside.
    std::string typed;
    // Set only around set_completed, so that a content change made by the completion is not taken
    // for typing.
    bool completing = false;
};

// The result points into the address passed in, so that string must outlive it.
std::string_view host_of(const std::string& address)
{
    auto [from, to] = host_span(address);
    return std::string_view(address).substr(from, to - from);
}

// The rest of the leading host, when one host clearly leads: every host match shown is of it,
// or the first is a favourite, or visited at least twice as often as any other host shown.
std::string completion_for(const std::string& typed, const std::vector<history::Suggestion>& shown)
{
    if (shown.empty() || !shown.front().by_host)
        return {};
    const history::Suggestion& first = shown.front();
    const std::string_view host = host_of(first.address);
    // The most visits among host matches of other hosts. With a rival of 5, a first suggestion
    // that is no favourite leads with 10 visits but not with 9.
    int rival = 0;
    for (const history::Suggestion& s : shown)
        if (s.by_host && host_of(s.address) != host)
            rival = std::max(rival, s.visits);
    const bool leads = rival == 0 || first.favourite || first.visits >= 2 * rival;
    if (!leads || host.size() <= typed.size()
        || folded_text(host.substr(0, typed.size())) != folded_text(typed))
        return {};
    // Only the part after the typed bytes: "exa" for example.com gives "mple.com", and the user's
    // own spelling of the start stays.
    return std::string(host.substr(typed.size()));
}

// The typed part between corner brackets, in the title or the address where it was found.
std::string row_caption(const history::Suggestion& s, bool chosen)
{
    // at and length count bytes in whichever string matched: 0 and 2 turn example.com into
    // 「ex」ample.com.
    auto marked = [&s](const std::string& text) {
        return text.substr(0, s.at) + "「" + text.substr(s.at, s.length) + "」"
            + text.substr(s.at + s.length);
    };
    std::string title = s.in_title ? marked(s.title) : s.title;
    std::string address = s.in_title ? s.address : marked(s.address);
    std::string caption = (chosen ? "▶ " : "   ") + std::string(s.favourite ? "★ " : "");
    return caption + (title.empty() ? address : title + "  -  " + address);
}

void show(Window& main, const ListState& state)
{
    auto& frame = main.get(主窗口::地址建议框);
    auto& bar = main.get(主窗口::地址栏);
    for (size_t row = 0; row < history::most_suggestions; ++row) {
        auto& button = main.get(主窗口::地址建议[row]);
        const bool used = row < state.shown.size();
        button.set_visible(used);
        if (used) {
            button.set_caption(row_caption(state.shown[row], static_cast<int>(row) == state.chosen));
            button.set_tooltip(state.shown[row].address);
            button.set_width(bar.width());
        }
    }
    frame.set_left(bar.left());
    frame.set_width(bar.width());
    // Three rows give 3 * 26 + 2 = 80; the rows start 1 below the frame's top, which leaves 1 at
    // the bottom.
    frame.set_height(static_cast<int>(state.shown.size()) * row_height + 2);
    frame.set_visible(!state.shown.empty());
}

void close(Window& main, ListState& state)
{
    state.shown.clear();
    state.chosen = -1;
    show(main, state);
}

// By value: closing the list frees the suggestion it came from.
void open_address(Window& main, ListState& state, std::string address)
{
    close(main, state);
    main.get(主窗口::地址栏).set_content(address);
    main.get(主窗口::青鸢浏览框).set_address(address);
}

void suggest(Window& main, ListState& state)
{
    const std::string typed = main.get(主窗口::地址栏).content();
    // The page's address, as the view has it or as the bar shows or edits it, is not typing.
    const std::string address = main.get(主窗口::青鸢浏览框).address();
    if (typed == address || typed == address_as_shown(address) || typed == address_as_edited(address)) {
        // Remembered here too, so that typing on after the page's address, say a "/", still counts
        // as typing on.
        state.typed = typed;
        close(main, state);
        return;
    }
    // Only typing on at the end completes: after a deletion the user wants what is left.
    const bool typed_on = typed.size() > state.typed.size() && typed.starts_with(state.typed);
    // Set after the comparison with the old value, and without the completion: when "ex" was
    // completed to example.com and the added part is deleted, "ex" is no longer than before and is
    // not completed again.
    state.typed = typed;
    state.shown = state.suggester.suggest(typed);
    state.chosen = -1;
    show(main, state);
    if (const std::string rest = typed_on ? completion_for(typed, state.shown) : std::string();
        !rest.empty()) {
        state.completing = true;
        main.get(主窗口::地址栏).set_completed(typed + rest, typed.size());
        state.completing = false;
    }
}

} // namespace

void declare_suggestion_list(WindowDecl& decl)
{
    decl.add(picture_box(主窗口::地址建议框, 314, 60, 622, 2).background_colour(0xFFFFFF).visible(false));
    for (size_t row = 0; row < history::most_suggestions; ++row)
        decl.add(button(主窗口::地址建议[row], 0, 1 + static_cast<int>(row) * row_height, 622, row_height)
                     .in(主窗口::地址建议框.name())
                     .style(ButtonStyle::MenuEntry)
                     .visible(false));
}

void bind_suggestion_list(Window& main, Context& context)
{
    auto state = std::make_shared<ListState>(context.services.history);
    auto& bar = main.get(主窗口::地址栏);
    // The earlier handler is moved into the capture before the new one is assigned, and it runs
    // first.
    bar.on_content_changed = [&main, state, earlier = std::move(bar.on_content_changed)] {
        if (earlier)
            earlier();
        if (!state->completing)
            suggest(main, *state);
    };
    bar.on_key_pressed
        = [&main, &bar, &context, state, earlier = std::move(bar.on_key_pressed)](int key, int shift) {
              const int count = static_cast<int>(state->shown.size());
              // With three rows, Down from -1 goes to 0, 1, 2 and back to -1; Up goes to 2, 1, 0
              // and back to -1.
              if (count > 0 && (key == key_up || key == key_down)) {
                  // Past either end the choice goes back to what was typed.
                  if (key == key_down)
                      state->chosen = state->chosen + 1 == count ? -1 : state->chosen + 1;
                  else
                      state->chosen = state->chosen == -1 ? count - 1 : state->chosen - 1;
                  show(main, *state);
                  bar.take_key();
                  return;
              }
              if (count > 0 && key == static_cast<int>(KeyCode::Escape)) {
                  close(main, *state);
                  bar.take_key();
                  return;
              }
              if (state->chosen >= 0 && key == static_cast<int>(KeyCode::Enter)) {
                  open_address(main, *state, state->shown[static_cast<size_t>(state->chosen)].address);
                  return;
              }
              // Delete on a chosen favourite is not handled here and goes on to the earlier
              // handler.
              if (state->chosen >= 0 && key == key_delete
                  && !state->shown[static_cast<size_t>(state->chosen)].favourite) {
                  context.services.history.remove(state->shown[static_cast<size_t>(state->chosen)].address);
                  state->shown = state->suggester.suggest(bar.content());
                  // The list may have shrunk: with row 2 chosen and two rows left the choice
                  // becomes 1, and with none left -1.
                  state->chosen = std::min(state->chosen, static_cast<int>(state->shown.size()) - 1);
                  show(main, *state);
                  bar.take_key();
                  return;
              }
              // Reached with no row chosen: the list closes, and the key still goes on to the
              // earlier handler.
              if (key == static_cast<int>(KeyCode::Enter))
                  close(main, *state);
              if (earlier)
                  earlier(key, shift);
          };
    for (size_t row = 0; row < history::most_suggestions; ++row)
        main.get(主窗口::地址建议[row]).on_click = [&main, state, row] {
            if (row < state->shown.size())
                open_address(main, *state, state->shown[row].address);
        };
    auto& view = main.get(主窗口::青鸢浏览框);
    view.on_download_started = [&main, state, earlier = std::move(view.on_download_started)] {
        close(main, *state);
        if (earlier)
            earlier();
    };
}

} // namespace zeph::browse
