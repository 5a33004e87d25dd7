#include "siteinfo/site_card_window.h"

#include "main_window_controls.h"
#include "siteinfo/host_match.h"
#include "siteinfo/nameplate.h"
#include "siteinfo/page_state.h"
#include "siteinfo/security_centre.h"
#include "siteinfo/site_card_table.h"
#include "toolkit/controls.h"
#include "toolkit/popup.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zeph::siteinfo {

namespace {

constexpr const char* review_window = "点评窗口";

constexpr const char* built_level = "新建页面";
constexpr const char* built_remark = "您与该网站";
constexpr const char* built_security = "安全中心【已认证】";
constexpr int built_brand_width = 55;
constexpr const char* encrypted_remark = "您与该网站之间的链接已加密";
constexpr const char* unencrypted_remark = "您与该网站之间的链接未加密";
constexpr const char* personal_site_remark = "页面风险提示：该网站页面可能有潜在风险，请谨慎访问";
constexpr const char* brand_level = "品牌官网";
constexpr const char* uncertified_caption = "安全中心【未认证】";
constexpr const char* institution_filing = "该网站已通过云安全中心认证";

// The two second-level domains that the institution badge stands for.
struct InstitutionValues {
    const char* suffix;
    const char* level;
    const char* brand;
    const char* domain;
    const char* organiser;
};
constexpr InstitutionValues government
    = { ".gov.cn", "党政机关网站", "党政机关", "gov.cn", "国家党政机关网站" };
constexpr InstitutionValues education = { ".edu.cn", "高等院校网站", "高等院校", "edu.cn", "高等院校网站" };
constexpr int institution_brand_width = 80;

// So that the card's notch points at the nameplate.
constexpr PopupAnchor under_nameplate { "主窗口", 主窗口::铭牌标识, 4, 52 };

WindowDecl declare_card()
{
    WindowDecl decl = window(site_card_window, 388, 285)
                          .caption(site_card_caption)
                          .frame(Frame::None)
                          .icon("sitecard/card64.png")
                          .background(green_card_path);
    constexpr int ink = 0x333333;
    constexpr int soft_ink = 0x666666;
    decl.add({
        label(网站名片窗口::网站等级, 18, 22, 246, 32)
            .caption(built_level)
            .font("微软雅黑")
            .font_size(16)
            .bold()
            .text_colour(0xFFFFFF),
        button(网站名片窗口::品牌名称, 19, 80, built_brand_width, 24)
            .style(ButtonStyle::Flat)
            .font("微软雅黑")
            .font_size(11)
            .bold()
            .text_colour(ink),
        button(网站名片窗口::认证机构, 252, 78, 124, 49)
            .caption("品牌勋章")
            .tooltip("点击这里可以给品牌网站点评哦")
            .picture("sitecard/rosette.png")
            .style(ButtonStyle::Flat)
            .visible(false),
        label(网站名片窗口::网站域名, 19, 111, 229, 20).text_colour(soft_ink),
        picture_box(网站名片窗口::安全状态, 19, 145, 12, 16).picture(green_padlock_path),
        label(网站名片窗口::其它说明, 37, 143, 339, 20).caption(built_remark).text_colour(ink),
        label(网站名片窗口::主办方, 18, 176, 144, 20).caption("主办单位名称：").text_colour(soft_ink),
        label(网站名片窗口::主办者, 122, 177, 254, 20).text_colour(ink),
        label(网站名片窗口::网站ICP备案, 18, 208, 80, 20).caption("网站备案：").text_colour(soft_ink),
        label(网站名片窗口::备案证书, 98, 210, 246, 20).text_colour(ink),
        label(网站名片窗口::认证情况, 18, 240, 70, 20).caption("安全鉴定：").text_colour(soft_ink),
        button(网站名片窗口::认证单位, 90, 241, 142, 20)
            .caption(built_security)
            .tooltip("点击到安全中心查看")
            .picture(check_disc_path)
            .style(ButtonStyle::Flat),
        // Beyond the card as first drawn: the certificate in small print under the connection
        // remark, and which table row vouches for the page along the bottom edge.
        label(网站名片窗口::证书信息, 37, 161, 339, 14).font("微软雅黑").font_size(8).text_colour(soft_ink),
        label(网站名片窗口::匹配行, 18, 264, 358, 16).font("微软雅黑").font_size(8).text_colour(soft_ink),
    });
    return decl;
}

// What the card describes: the page being shown, not what may be typed into 地址栏.
struct CardInputs {
    Badge badge = Badge::None;
    std::string page_address;
    std::optional<AddressHost> address;
    Connection connection;
    PageFacts facts;
};

CardInputs read_inputs(Context& context)
{
    CardInputs inputs;
    if (Window* main = context.main_window()) {
        inputs.badge = nameplate_badge(*main, context);
        const auto& view = main->get(主窗口::青鸢浏览框);
        inputs.page_address = view.address();
        inputs.address = address_host(inputs.page_address);
        inputs.connection = view.connection();
        inputs.facts = page_facts(inputs.page_address, inputs.connection);
    }
    return inputs;
}

// Over https, with a certificate the engine found no fault with.
bool verified(const CardInputs& inputs)
{
    return inputs.facts.scheme == "https" && inputs.connection.encrypted && !inputs.connection.problems
        && inputs.facts.state != PageState::AtRisk;
}

bool address_under(const CardInputs& inputs, const char* fragment)
{
    return inputs.address && fragment_matches_host(fragment, *inputs.address);
}

void write_details(Window& card, std::string_view brand, int brand_width, std::string_view domain,
    std::string_view organiser, std::string_view filing)
{
    auto& brand_button = card.get(网站名片窗口::品牌名称);
    brand_button.set_caption(std::string(brand));
    brand_button.set_width(brand_width);
    card.get(网站名片窗口::网站域名).set_caption(std::string(domain));
    card.get(网站名片窗口::主办者).set_caption(std::string(organiser));
    card.get(网站名片窗口::备案证书).set_caption(std::string(filing));
}

void write_institution(Window& card, const InstitutionValues& values)
{
    card.get(网站名片窗口::网站等级).set_caption(values.level);
    write_details(
        card, values.brand, institution_brand_width, values.domain, values.organiser, institution_filing);
}

void write_row(Window& card, const SiteCardRow& row)
{
    if (!row.level.empty())
        card.get(网站名片窗口::网站等级).set_caption(std::string(row.level));
    write_details(card, row.brand, row.brand_width, row.domain, row.organiser, row.filing);
}

std::string problem_list(unsigned problems)
{
    static constexpr std::pair<unsigned, const char*> names[] = {
        { UnknownIssuer, "颁发者不受信任" },
        { WrongHost, "与网站域名不符" },
        { NotYetValid, "尚未生效" },
        { Expired, "已过期" },
        { Revoked, "已被吊销" },
        { WeakAlgorithm, "使用不安全的算法" },
        { OtherProblem, "无法验证" },
    };
    std::string list;
    for (auto [bit, name] : names) {
        if (problems & bit)
            list += (list.empty() ? "" : "、") + std::string(name);
    }
    return list;
}

// The certificate line and its tooltip, which holds the same in full, one item a line.
void write_certificate(Window& card, Context& context, const CardInputs& inputs)
{
    auto& line = card.get(网站名片窗口::证书信息);
    if (!inputs.address || inputs.address->scheme == "http") {
        line.set_caption(inputs.address ? "连接未加密，网站没有出示证书" : "");
        return;
    }
    if (inputs.address->scheme != "https")
        return;
    const Connection& connection = inputs.connection;
    std::string text;
    std::string full;
    if (connection.problems) {
        text = "证书有问题：" + problem_list(connection.problems) + "。";
        full = text + "\n";
        card.get(网站名片窗口::安全状态).set_picture(context.desktop.resource(grey_padlock_path));
    } else if (connection.certificate) {
        full = "浏览器检查了证书，未发现问题。\n";
    }
    if (const auto& certificate = connection.certificate) {
        text += "证书：" + certificate->subject + "，颁发者：" + certificate->issuer + "，有效期 "
            + certificate->valid_from + " 至 " + certificate->valid_until;
        full += "证书主体：" + certificate->subject + "\n颁发者：" + certificate->issuer + "\n生效时间："
            + certificate->valid_from + "\n到期时间：" + certificate->valid_until;
    } else if (!connection.problems) {
        text = "未能取得该网站的证书";
    }
    line.set_caption(text);
    line.set_tooltip(full);
}

void write_matched_row(Window& card, const CardInputs& inputs)
{
    card.get(网站名片窗口::匹配行)
        .set_caption(matched_row_line(inputs.page_address, inputs.connection.problems));
}

// A page at risk: the problem first, and nothing that lends it an identity.
void write_risk(Window& card, Context& context, const CardInputs& inputs)
{
    const bool certificate = inputs.facts.risk == Risk::Certificate;
    card.get(网站名片窗口::网站等级).set_caption(certificate ? "证书有问题" : "疑似仿冒网站");
    card.get(网站名片窗口::其它说明)
        .set_caption(certificate ? "证书" + problem_list(inputs.connection.problems) + "，连接不可信"
                                 : "该网址仿冒知名网站，并非其官方网站");
    card.get(网站名片窗口::安全状态).set_picture(context.desktop.resource(grey_padlock_path));
    const ControlName<Control> identity[] = { 网站名片窗口::主办方, 网站名片窗口::主办者,
        网站名片窗口::网站ICP备案, 网站名片窗口::备案证书, 网站名片窗口::认证机构 };
    for (ControlName<Control> name : identity)
        card.get(name).set_visible(false);
    card.get(网站名片窗口::认证单位).set_caption("安全中心【有风险】");
}

// An open card is filled again when the page changes under it: every control the fill may
// touch goes back to what the card was built with, so nothing of the page before stays.
void restore_built_look(Window& card, Context& context)
{
    card.set_background(context.desktop.resource(green_card_path));
    card.get(网站名片窗口::网站等级).set_caption(built_level);
    write_details(card, "", built_brand_width, "", "", "");
    card.get(网站名片窗口::安全状态).set_picture(context.desktop.resource(green_padlock_path));
    card.get(网站名片窗口::其它说明).set_caption(built_remark);
    const ControlName<Control> shown_again[]
        = { 网站名片窗口::主办方, 网站名片窗口::主办者, 网站名片窗口::网站ICP备案, 网站名片窗口::备案证书 };
    for (ControlName<Control> name : shown_again)
        card.get(name).set_visible(true);
    card.get(网站名片窗口::认证机构).set_visible(false);
    auto& security = card.get(网站名片窗口::认证单位);
    security.set_caption(built_security);
    security.set_picture(context.desktop.resource(check_disc_path));
    security.set_visible(true);
    auto& certificate = card.get(网站名片窗口::证书信息);
    certificate.set_caption("");
    certificate.set_tooltip("");
    card.get(网站名片窗口::匹配行).set_caption("");
}

void fill_card(Window& card, Context& context)
{
    const CardInputs inputs = read_inputs(context);
    const StateLook& look = state_look(inputs.facts.state);
    auto& level = card.get(网站名片窗口::网站等级);
    auto& remark = card.get(网站名片窗口::其它说明);
    auto& padlock = card.get(网站名片窗口::安全状态);
    auto& review = card.get(网站名片窗口::认证机构);
    auto& security = card.get(网站名片窗口::认证单位);

    card.get(网站名片窗口::主办方).set_visible(true);
    card.get(网站名片窗口::网站ICP备案).set_visible(true);
    review.set_visible(true);
    card.set_shape(context.desktop.resource(card_mask_path), 0x000000);

    // Only a certified page gets the green card; the badge alone no longer says so.
    if (!look.card_vouches) {
        card.set_background(context.desktop.resource(blue_card_path));
        security.set_picture({});
        security.set_caption(uncertified_caption);
        if (look.card_level)
            level.set_caption(look.card_level);
    }
    if (verified(inputs)) {
        remark.set_caption(encrypted_remark);
        padlock.set_picture(context.desktop.resource(green_padlock_path));
    }
    if (inputs.facts.scheme == "http") {
        remark.set_caption(unencrypted_remark);
        padlock.set_picture(context.desktop.resource(grey_padlock_path));
    }
    const Badge badge = look.card_vouches ? inputs.badge : Badge::None;
    if (badge == Badge::Certified) {
        level.set_caption(brand_level);
        security.set_visible(true);
    }
    if (level.caption() == brand_level)
        review.set_visible(true);
    if (badge == Badge::Institution) {
        if (address_under(inputs, government.suffix))
            write_institution(card, government);
        if (address_under(inputs, education.suffix))
            write_institution(card, education);
    }
    if (level.caption() != brand_level)
        review.set_visible(false);
    // Who runs a site is told only of a connection the engine verified: over http anyone on
    // the way can serve the page.
    const SiteCardRow* row
        = inputs.address && verified(inputs) ? find_site_card_row(*inputs.address) : nullptr;
    if (row)
        write_row(card, *row);
    // Personal filings carry the warning in place of the connection remark; the padlock
    // still tells the connection.
    if (level.caption() == personal_level)
        remark.set_caption(personal_site_remark);
    if (inputs.facts.state == PageState::AtRisk)
        write_risk(card, context, inputs);
    write_certificate(card, context, inputs);
    write_matched_row(card, inputs);
}

void bind_card(Window& card, Context& context)
{
    card.on_created = [&card, &context] { fill_card(card, context); };
    bind_popup(card, under_nameplate);
    card.get(网站名片窗口::认证单位).on_click = [&card, &context] {
        if (Window* main = context.main_window())
            show_security_centre(*main);
        context.desktop.destroy_window(card);
    };
    // The review window reads this card's caption as it is created; the card then loses
    // activation to it and goes, while the review stays open by itself.
    card.get(网站名片窗口::认证机构).on_click
        = [&context] { context.desktop.load_window(review_window, Modality::Modal); };
}

} // namespace

void refill_site_card(Context& context)
{
    Window* card = context.desktop.find_window(site_card_window);
    if (!card)
        return;
    restore_built_look(*card, context);
    fill_card(*card, context);
}

void register_site_card_window(Desktop& desktop, Context& context)
{
    desktop.register_window(
        site_card_window, { declare_card, [&context](Window& card) { bind_card(card, context); } });
}

} // namespace zeph::siteinfo
