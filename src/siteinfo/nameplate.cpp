#include "siteinfo/nameplate.h"

#include "toolkit/controls.h"

#include <string>

namespace zeph::siteinfo {

void set_offline_look(Window& main, Context& context)
{
    auto& plate = main.get<SuperButton>("铭牌标识");
    plate.set_width(34);
    plate.set_caption(" ");
    plate.set_picture(badge_picture(context.desktop, Badge::Globe));
}

void set_uncertified_look(Window& main, Context& context)
{
    main.get<PictureBox>("网站图标").set_picture({});
    set_offline_look(main, context);
}

void apply_nameplate_row(Window& main, Context& context, const NameplateRow& row)
{
    auto& plate = main.get<SuperButton>("铭牌标识");
    plate.set_caption(std::string(row.name));
    plate.set_width(row.width);
    plate.set_picture(badge_picture(context.desktop, row.badge));
}

Badge nameplate_badge(const Window& main, const Context& context)
{
    return badge_of(context.desktop, main.get<SuperButton>("铭牌标识").picture());
}

NameplateLook nameplate_look(const Window& main)
{
    const auto& plate = main.get<SuperButton>("铭牌标识");
    return { plate.caption(), plate.width(), plate.picture() };
}

} // namespace zeph::siteinfo
