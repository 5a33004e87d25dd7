#pragma once

// The icons of listed sites in 网站图标. Each site's icon is asked for at most once a run and
// kept in memory: over https for a page that came over https, and over https first for one that
// came in clear, falling back to http only for such a page.

#include "context.h"
#include "siteinfo/nameplate_table.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zeph::siteinfo {

class SiteIcons : public std::enable_shared_from_this<SiteIcons> {
public:
    // Shows `row`'s icon for a page of `page_scheme`: at once when it is known, else when it
    // arrives, if the view still shows that site then. Until then the icon is empty.
    void show(Window& main, Context&, const NameplateRow&, std::string_view page_scheme);

private:
    struct Icon {
        bool asking = false;
        bool answered = false; // over https
        bool cleartext_tried = false;
        std::string bytes;
    };
    void ask(Window& main, Context&, const NameplateRow&, const std::string& host, const std::string& url);

    std::unordered_map<std::string, Icon> m_icons; // by the icon's host
};

} // namespace zeph::siteinfo
