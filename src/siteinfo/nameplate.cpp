/*
 * Writes the nameplate control and reads it back. Facts about a page pass through nameplate_face,
 * while a state that no page decides takes its look from state_look; set_face puts either on the
 * control, and offline has its own path. Nothing is cached here: the control itself holds the
 * look, which nameplate_badge and nameplate_look read from it.
 */
#include "siteinfo/nameplate.h"

#include "main_window_controls.h"
#include "toolkit/controls.h"

#include <string>

namespace zeph::siteinfo {

namespace {

void set_face(Window& main, const std::string& caption, int width, std::string picture,
    const std::string& tooltip, PageState state)
{
    auto& plate = main.get(主窗口::铭牌标识);
    plate.set_caption(caption);
    plate.set_width(width);
    plate.set_picture(std::move(picture));
    plate.set_tooltip(tooltip);
    plate.set_accessible_name(nameplate_accessible_name(caption, state));
}

std::string tooltip_for(PageState state)
{
    return std::string(state_look(state).words) + "，" + nameplate_tooltip;
}

} // namespace

void set_offline_look(Window& main, Context& context)
{
    auto& plate = main.get(主窗口::铭牌标识);
    plate.set_width(34);
    plate.set_caption(" ");
    plate.set_picture(badge_picture(context.desktop, Badge::Globe));
    plate.set_tooltip(tooltip_for(PageState::Offline));
    plate.set_accessible_name(nameplate_accessible_name(" ", PageState::Offline));
}

void show_nameplate(Window& main, Desktop& desktop, const PageFacts& facts)
{
    const NameplateFace face = nameplate_face(facts);
    // An empty badge_path comes only from the branch of nameplate_face that shows the listed row,
    // so facts.row is not null here as long as the facts come from page_facts.
    std::string picture = face.badge_path.empty() ? badge_picture(desktop, facts.row->badge)
                                                  : desktop.resource(face.badge_path.c_str());
    set_face(main, face.caption, face.width, std::move(picture), face.tooltip, facts.state);
}

void show_transient_nameplate(Window& main, Context& context, PageState state)
{
    if (state == PageState::Offline) {
        set_offline_look(main, context);
        return;
    }
    const StateLook& look = state_look(state);
    // Certified must not come here: its caption and badge are null in the table, and a std::string
    // cannot be built from a null pointer.
    set_face(main, look.caption, look.width, context.desktop.resource(look.badge), tooltip_for(state), state);
}

Badge nameplate_badge(const Window& main, const Context& context)
{
    return badge_of(context.desktop, main.get(主窗口::铭牌标识).picture());
}

NameplateLook nameplate_look(const Window& main)
{
    const auto& plate = main.get(主窗口::铭牌标识);
    return { plate.caption(), plate.width(), plate.picture() };
}

} // namespace zeph::siteinfo
