#include "siteinfo/page_state.h"

#include "siteinfo/host_match.h"
#include "siteinfo/lookalike.h"
#include "siteinfo/placement.h"

#include <algorithm>

namespace zeph::siteinfo {

namespace {

constexpr const char* row_badge = nullptr; // the listed row's own
constexpr const char* globe = "siteinfo/globe.ico";
constexpr const char* light_globe = "siteinfo/globe_light.ico";
constexpr const char* risk_badge = "siteinfo/badge_risk.png";
constexpr const char* unencrypted_badge = "siteinfo/badge_unencrypted.png";

// Beside the site's name on a listed page that came in clear.
constexpr const char* unencrypted_suffix = " 未加密";

// clang-format off
constexpr StateLook looks[] = {
    { PageState::Loading, "正在加载", 80, light_globe, "正在加载",
      { "监测状态：正在加载", "siteinfo/banner_pending.png",
        "网页加载完成后即给出鉴定结果", "", "", "已开启", "" },
      "正在加载", false },
    { PageState::Certified, nullptr, 0, row_badge, "已认证网站，连接已加密",
      { "监测状态：安全", "siteinfo/banner_safe.png",
        "正在为您保驾护航，目前尚未发现风险", "无", "无", "已开启", "尚未发现" },
      nullptr, true },
    { PageState::NotCertified, "未认证", 70, globe, "未认证网站",
      { "监测状态：未认证", "siteinfo/banner_uncertified.png",
        "该网站不在认证网站列表中，暂未发现已知风险", "暂未发现", "暂未发现", "已开启",
        "未检查网页内容" },
      "未认证网站", false },
    { PageState::AtRisk, "不安全", 70, risk_badge, "不安全",
      { "监测状态：高风险", "siteinfo/banner_high_risk.png",
        "该页面不安全：网站证书有问题或网址仿冒知名网站，请勿在此输入密码或支付信息！",
        "网站身份无法核实", "可能仿冒他人网站或窃听连接", "已开启", "未检查网页内容" },
      "不安全网站", false },
    { PageState::NotEncrypted, "未加密", 70, unencrypted_badge, "连接未加密",
      { "监测状态：中等风险", "siteinfo/banner_risk.png",
        "您与该网站之间的连接未加密，网络上的他人可以看到或篡改页面内容，请勿在此输入密码",
        "暂未发现", "连接未加密", "已开启", "未检查网页内容" },
      "连接未加密", false },
    { PageState::Offline, " ", 34, globe, "未联网",
      { "监测状态：未联网", "siteinfo/banner_pending.png",
        "未连接到互联网，暂时无法鉴定当前网页", "", "", "已开启", "" },
      "未联网", false },
};
// clang-format on
static_assert(std::size(looks) == 6);

// What the table has said of a listed row that shows the globe since before there were states.
constexpr VerdictTexts listed_medium_risk = {
    "监测状态：中等风险",
    "siteinfo/banner_risk.png",
    "经查，该页面有漏洞风险，还请您谨慎访问！",
    "暂未发现",
    "暂无发现",
    "已开启",
    "页面存在可能安全隐患，建议您谨慎访问。",
};

// The narrowest width the address-bar placement knows that holds `bytes` of caption.
int width_for(int wanted)
{
    for (const Placement& placement : placement_table) {
        if (placement.nameplate_width >= wanted)
            return placement.nameplate_width;
    }
    return placement_table.back().nameplate_width;
}

// How much wider the nameplate's caption draws with `text` added, a little generously: a CJK
// character takes about as much as two Latin letters and more, a space a third of one.
int added_width(std::string_view text)
{
    int width = 0;
    for (unsigned char c : text) {
        if (c == ' ')
            width += 4;
        else if (c < 0x80)
            width += 7;
        else if ((c & 0xC0) != 0x80) // the first byte of a multi-byte character
            width += 14;
    }
    return width;
}

bool blank(std::string_view name) { return name.find_first_not_of(' ') == std::string_view::npos; }

// A row that names its scheme ("http://host") is still that site when it comes over https.
const NameplateRow* listed_row(const AddressHost& address)
{
    if (const NameplateRow* row = find_nameplate_row(address))
        return row;
    if (address.scheme != "https")
        return nullptr;
    // Written out and read again, as an address of that host would be.
    return find_nameplate_row("http://" + address.host + "/");
}

} // namespace

PageFacts page_facts(std::string_view address, const Connection& connection)
{
    PageFacts facts;
    const std::optional<AddressHost> host = address_host(address);
    if (host) {
        facts.scheme = host->scheme;
        facts.host = host->host;
        facts.row = listed_row(*host);
    }
    facts.problems = connection.problems;
    if (facts.scheme == "https" && connection.problems) {
        facts.state = PageState::AtRisk;
        facts.risk = Risk::Certificate;
    } else if (host && !facts.row && lookalike_matcher().find(facts.host)) {
        // Shown only behind its warning, or after the user chose to go on past it.
        facts.state = PageState::AtRisk;
        facts.risk = Risk::Lookalike;
    } else if (facts.scheme == "http") {
        facts.state = PageState::NotEncrypted;
    } else if (facts.scheme == "https" && connection.encrypted && facts.row
        && facts.row->badge != Badge::Globe) {
        facts.state = PageState::Certified;
    } else {
        facts.state = PageState::NotCertified;
    }
    return facts;
}

bool listed_host(std::string_view host)
{
    const std::string text(host);
    return find_nameplate_row("https://" + text + "/") || find_nameplate_row("http://" + text + "/");
}

PageFacts page_facts(const HtmlView& view) { return page_facts(view.address(), view.connection()); }

const StateLook& state_look(PageState state)
{
    return *std::find_if(
        std::begin(looks), std::end(looks), [state](const StateLook& look) { return look.state == state; });
}

const VerdictTexts& verdict_for(const PageFacts& facts)
{
    if (facts.state == PageState::NotCertified && facts.row)
        return listed_medium_risk;
    return state_look(facts.state).verdict;
}

NameplateFace nameplate_face(const PageFacts& facts)
{
    const StateLook& look = state_look(facts.state);
    NameplateFace face;
    face.tooltip = std::string(look.words) + "，" + nameplate_tooltip;
    // A listed row shows itself: certified, or one the table lists with the globe.
    if (facts.state == PageState::Certified || (facts.state == PageState::NotCertified && facts.row)) {
        face.caption = std::string(facts.row->name);
        face.width = facts.row->width;
        return face;
    }
    face.badge_path = look.badge;
    if (facts.state == PageState::NotEncrypted && facts.row && !blank(facts.row->name)) {
        face.caption = std::string(facts.row->name) + unencrypted_suffix;
        face.width = width_for(facts.row->width + added_width(unencrypted_suffix));
        return face;
    }
    face.caption = look.caption;
    face.width = look.width;
    return face;
}

std::string nameplate_accessible_name(std::string_view caption, PageState state)
{
    const std::string_view words = state_look(state).words;
    const size_t first = caption.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::string(words);
    const std::string_view shown = caption.substr(first, caption.find_last_not_of(' ') + 1 - first);
    // "未加密" beside the words "连接未加密" says the same twice.
    if (words.find(shown) != std::string_view::npos)
        return std::string(words);
    return std::string(shown) + "，" + std::string(words);
}

} // namespace zeph::siteinfo
