#pragma once

// What the top bar, the security centre and the site card say about the page on screen. The
// page is in one of six states; page_state.cpp holds the one table of what each state shows in
// the nameplate, the verdict and its banner, and what the site card may vouch for. Nothing here
// looks at page content: the state comes from the address, the connection the engine reports
// and whether the host passes itself off as a listed site.

#include "siteinfo/nameplate_table.h"
#include "toolkit/html_view.h"

#include <string>
#include <string_view>

namespace zeph::siteinfo {

enum class PageState {
    Loading, // an address is on its way and nothing of it is shown yet
    Certified, // a listed host over https with a certificate the engine accepted
    NotCertified, // no row vouches for it (unlisted, or listed with the globe), no risk known
    AtRisk, // a certificate problem (refused or gone past), or a look-alike host
    NotEncrypted, // plain http, listed or not
    Offline, // a load started without a connection and nothing is shown yet
};

enum class Risk { None, Certificate, Lookalike };

// What is known of the page on screen.
struct PageFacts {
    PageState state = PageState::NotCertified;
    // The listed site the host belongs to, whatever the connection; null when unlisted.
    const NameplateRow* row = nullptr;
    Risk risk = Risk::None;
    unsigned problems = 0; // CertificateProblem bits
    std::string scheme; // lower case; empty when the address has no host
    std::string host;
};

PageFacts page_facts(std::string_view address, const Connection&);
// Whether a row of the table is for `host`: such hosts are asked for over https first.
bool listed_host(std::string_view host);
// The page the view shows now.
PageFacts page_facts(const HtmlView&);

// The security centre's seven verdict texts and the banner behind them.
struct VerdictTexts {
    const char* heading;
    const char* banner; // resource path
    const char* summary;
    const char* source;
    const char* behaviour;
    const char* self_protection;
    const char* trojan_check;
};

// One row of the table.
struct StateLook {
    PageState state;
    // The nameplate. A null caption or badge is the listed row's own; a state that names the
    // row adds `caption` after its name instead.
    const char* caption;
    int width;
    const char* badge; // resource path
    // The nameplate's state in words, for a tooltip and for screen readers when the caption is
    // blank or only the site's name.
    const char* words;
    VerdictTexts verdict;
    // The card's heading when the card may not vouch for the site.
    const char* card_level;
    // Whether the card may show an organiser, a filing, the brand medal and the encrypted remark.
    bool card_vouches;
};

const StateLook& state_look(PageState);
// The verdict for `facts`: the state's own, except that a listed row carrying the globe (not
// certified, but listed) keeps the table's medium-risk verdict.
const VerdictTexts& verdict_for(const PageFacts&);

// The nameplate for `facts`.
struct NameplateFace {
    std::string caption;
    int width;
    std::string badge_path; // empty: the row's badge
    std::string tooltip;
};
NameplateFace nameplate_face(const PageFacts&);
// What a screen reader says of a nameplate showing `caption` in `state`: the caption and the
// state's words, once each.
std::string nameplate_accessible_name(std::string_view caption, PageState);

// The nameplate's tooltip as built, which every state's words go in front of.
inline constexpr const char* nameplate_tooltip = "点击查看网站名片";

} // namespace zeph::siteinfo
