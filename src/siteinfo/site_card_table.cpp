/*
 * Holds the fixed details a site card can show for well-known sites, and finds the row for a host.
 * The lookup walks the table from the top and returns the first row whose fragment matches, so
 * where two fragments could match one host, the narrower one has to stand higher. It judges the
 * host alone: neither the connection nor the page's state plays a part, and finding a row does not
 * mean that the page is certified. The table is constant and built at compile time, so there is no
 * set-up call and nothing to lock.
 */
#include "siteinfo/site_card_table.h"

#include <iterator>

namespace zeph::siteinfo {
namespace {

// An empty view marks a row that states no level of its own. Its data pointer is null as well, so
// test such a level with empty() and do not hand its data() to a function that expects a C string.
constexpr std::string_view Keep = {};
// The short names keep the table's columns narrow, while the text itself stays in the constants
// they are set from. Changing the wording there changes every row that uses it, with no edit to
// the table.
constexpr std::string_view Enterprise = enterprise_level;
constexpr std::string_view Personal = personal_level;
// Level and filing are separate columns, and one does not follow from the other: the .so.com row
// has NoFiling beside Keep, while the .wikipedia.org row has NoFiling beside Unfiled. A row that
// lacks a filing number must therefore not be taken for an unfiled site.
constexpr std::string_view Unfiled = unfiled_level;
// Organiser and filing are filled in independently. The .sogou.com row has a filing number but no
// organiser, the .alipay.com row an organiser but no number, and .so.com has neither. These
// placeholders are ordinary text, so a check for an empty field does not find them; compare with
// the constant instead.
constexpr std::string_view NoOrganiser = unknown_organiser;
constexpr std::string_view NoFiling = unknown_filing;

// Filing numbers are the ones the sites show in their footers and the filing records give; where
// a number could not be confirmed, the row says so instead.
// clang-format off
constexpr SiteCardRow rows[] = {
    // fragment          level       brand          width  domain             organiser                             filing
    { ".baidu.com",      Keep,       "百 度",          45, "baidu.com",       "北京百度网讯科技有限公司",           "京ICP证030173号" },
    { ".qq.com",         Keep,       "腾讯网",         52, "qq.com",          "深圳市腾讯计算机系统有限公司",       "粤B2-20090059" },
    { ".sina.com.cn",    Keep,       "新 浪",          45, "sina.com.cn",     "北京新浪互联信息服务有限公司",       "京ICP证000007" },
    { ".weibo.com",      Keep,       "微 博",          45, "weibo.com",       "北京微梦创科网络技术有限公司",       "京ICP证100780号" },
    { ".sohu.com",       Keep,       "搜 狐",          45, "sohu.com",        "北京搜狐互联网信息服务有限公司",     "京ICP证030367号" },
    { ".163.com",        Keep,       "网 易",          45, "163.com",         "广州网易计算机系统有限公司",         "粤B2-20090191" },
    { ".sogou.com",      Keep,       "搜 狗",          45, "sogou.com",       NoOrganiser,                          "京ICP证050897号" },
    { ".360.cn",         Keep,       "360",            31, "360.cn",          "北京奇虎科技有限公司",               "京ICP证080047号" },
    { ".so.com",         Keep,       "360搜索",        59, "so.com",          NoOrganiser,                          NoFiling },
    { ".bing.com",       Keep,       "必 应",          45, "bing.com",        NoOrganiser,                          "京ICP备10036305号-7" },
    { ".taobao.com",     Keep,       "淘 宝",          45, "taobao.com",      "浙江淘宝网络有限公司",               "浙B2-20080224-1" },
    { ".tmall.com",      Keep,       "天 猫",          45, "tmall.com",       "浙江天猫网络有限公司",               "浙B2-20110446" },
    { ".alipay.com",     Keep,       "支付宝",         52, "alipay.com",      "支付宝（中国）网络技术有限公司",     NoFiling },
    { ".aliyun.com",     Keep,       "阿里云",         52, "aliyun.com",      "阿里云计算有限公司",                 "浙B2-20080101" },
    { ".jd.com",         Keep,       "京 东",          45, "jd.com",          "北京京东叁佰陆拾度电子商务有限公司", "京ICP证070359号" },
    { ".pinduoduo.com",  Keep,       "拼多多",         52, "pinduoduo.com",   "上海寻梦信息技术有限公司",           NoFiling },
    { ".vip.com",        Keep,       "唯品会",         52, "vip.com",         NoOrganiser,                          NoFiling },
    { ".suning.com",     Keep,       "苏宁易购",       66, "suning.com",      NoOrganiser,                          NoFiling },
    { ".dangdang.com",   Keep,       "当当网",         52, "dangdang.com",    "北京当当网信息技术有限公司",         "京ICP证041189号" },
    { ".meituan.com",    Keep,       "美 团",          45, "meituan.com",     "北京三快在线科技有限公司",           "京ICP证070791号" },
    { ".dianping.com",   Keep,       "大众点评",       66, "dianping.com",    NoOrganiser,                          NoFiling },
    { ".58.com",         Keep,       "58同城",         52, "58.com",          "北京五八信息技术有限公司",           "京ICP证060405号" },
    { ".ctrip.com",      Keep,       "携 程",          45, "ctrip.com",       "上海携程商务有限公司",               "沪ICP备08023580号" },
    { ".qunar.com",      Keep,       "去哪儿",         52, "qunar.com",       NoOrganiser,                          NoFiling },
    { "12306.cn",        Keep,       "中国铁路12306", 101, "12306.cn",        "中国铁道科学研究院集团有限公司",     "京ICP备05020493号-4" },
    { ".bilibili.com",   Keep,       "哔哩哔哩",       66, "bilibili.com",    "上海宽娱数码科技有限公司",           "沪ICP备13002172号-3" },
    { ".youku.com",      Keep,       "优 酷",          45, "youku.com",       NoOrganiser,                          "京ICP证060288号" },
    { ".iqiyi.com",      Keep,       "爱奇艺",         52, "iqiyi.com",       "北京爱奇艺科技有限公司",             NoFiling },
    { ".mgtv.com",       Keep,       "芒果TV",         52, "mgtv.com",        "湖南快乐阳光互动娱乐传媒有限公司",   NoFiling },
    { ".douyin.com",     Keep,       "抖 音",          45, "douyin.com",      "北京微播视界科技有限公司",           "京ICP备16016397号-3" },
    { ".kuaishou.com",   Keep,       "快 手",          45, "kuaishou.com",    "北京快手科技有限公司",               NoFiling },
    { ".toutiao.com",    Keep,       "今日头条",       66, "toutiao.com",     NoOrganiser,                          "京ICP证140141号" },
    { ".zhihu.com",      Keep,       "知 乎",          45, "zhihu.com",       "北京智者天下科技有限公司",           "京ICP证110745号" },
    { ".douban.com",     Keep,       "豆 瓣",          45, "douban.com",      "北京豆网科技有限公司",               "京ICP证090015号" },
    { ".csdn.net",       Keep,       "CSDN",           38, "csdn.net",        "北京创新乐知网络技术有限公司",       "京ICP备19004658号" },
    { ".cnblogs.com",    Keep,       "博客园",         52, "cnblogs.com",     NoOrganiser,                          "沪ICP备09004260号" },
    { ".ithome.com",     Keep,       "IT之家",         52, "ithome.com",      NoOrganiser,                          NoFiling },
    { "www.gov.cn",      Keep,       "中国政府网",     80, "www.gov.cn",      "国务院办公厅",                       "京ICP备05070218号" },
    { ".people.com.cn",  Keep,       "人民网",         52, "people.com.cn",   "人民网股份有限公司",                 "京ICP证000006号" },
    { ".xinhuanet.com",  Keep,       "新华网",         52, "xinhuanet.com",   "新华网股份有限公司",                 "京ICP证010042号" },
    { ".cctv.com",       Keep,       "央视网",         52, "cctv.com",        "央视国际网络有限公司",               "京ICP证060535号" },
    { ".ifeng.com",      Keep,       "凤凰网",         52, "ifeng.com",       "北京天盈九州网络技术有限公司",       "京ICP证030609号" },
    { ".huanqiu.com",    Keep,       "环球网",         52, "huanqiu.com",     NoOrganiser,                          NoFiling },
    { ".thepaper.cn",    Keep,       "澎湃新闻",       66, "thepaper.cn",     "上海东方报业有限公司",               "沪ICP备14003370号" },
    { ".eastmoney.com",  Keep,       "东方财富",       66, "eastmoney.com",   NoOrganiser,                          "沪B2-20070217" },
    { "autohome.com.cn", Keep,       "汽车之家",       66, "autohome.com.cn", NoOrganiser,                          NoFiling },
    { ".icbc.com.cn",    Keep,       "工商银行",       66, "icbc.com.cn",     "中国工商银行股份有限公司",           NoFiling },
    { ".ccb.com",        Keep,       "建设银行",       66, "ccb.com",         "中国建设银行股份有限公司",           "京ICP备13030780号" },
    { ".boc.cn",         Keep,       "中国银行",       66, "boc.cn",          "中国银行股份有限公司",               NoFiling },
    { ".cmbchina.com",   Keep,       "招商银行",       66, "cmbchina.com",    "招商银行股份有限公司",               NoFiling },
    { ".10086.cn",       Keep,       "中国移动",       66, "10086.cn",        "中国移动通信有限公司",               "京ICP备05002571号" },
    { ".mi.com",         Enterprise, "小 米",          45, "mi.com",          "小米科技有限责任公司",               "京ICP证110507号" },
    { ".huawei.com",     Enterprise, "华 为",          45, "huawei.com",      "华为技术有限公司",                   "粤A2-20044005号" },
    { ".apple.com.cn",   Enterprise, "苹 果",          45, "apple.com.cn",    "苹果电脑贸易（上海）有限公司",       "京ICP备10214630号" },
    { ".lenovo.com.cn",  Enterprise, "联 想",          45, "lenovo.com.cn",   NoOrganiser,                          "京ICP备11035381号-2" },
    { ".haier.com",      Enterprise, "海 尔",          45, "haier.com",       NoOrganiser,                          NoFiling },
    { ".sf-express.com", Enterprise, "顺丰速运",       66, "sf-express.com",  NoOrganiser,                          "粤ICP备08034243号" },
    { ".canon.com.cn",   Enterprise, "佳 能",          45, "canon.com.cn",    NoOrganiser,                          NoFiling },
    { ".ruanyifeng.com", Personal,   "阮一峰",         52, "ruanyifeng.com",  NoOrganiser,                          NoFiling },
    { "liaoxuefeng.com", Personal,   "廖雪峰",         52, "liaoxuefeng.com", NoOrganiser,                          NoFiling },
    { ".zhangxinxu.com", Personal,   "张鑫旭",         52, "zhangxinxu.com",  NoOrganiser,                          NoFiling },
    { ".coolshell.cn",   Personal,   "酷 壳",          45, "coolshell.cn",    NoOrganiser,                          NoFiling },
    { ".lusongsong.com", Personal,   "卢松松",         52, "lusongsong.com",  NoOrganiser,                          NoFiling },
    { ".imququ.com",     Personal,   "JerryQu",        59, "imququ.com",      NoOrganiser,                          NoFiling },
    { ".wikipedia.org",  Unfiled,    "维基百科",       66, "wikipedia.org",   NoOrganiser,                          NoFiling },
};
// clang-format on

static_assert(std::size(rows) == 65);

} // namespace

// The span covers the table itself, not a copy, and stays valid for the whole run. The widths in
// it follow the brand text: 10, plus 14 for a Chinese character and 7 for a Latin letter, digit or
// space. "百 度" gives 10 + 28 + 7 = 45, "360搜索" gives 10 + 21 + 28 = 59, and "中国铁路12306" gives 10 +
// 56 + 35 = 101. A brand that is reworded needs its width worked out again, and a row added or
// removed needs the asserted count of 65 changed, or the build stops.
std::span<const SiteCardRow> site_card_table() { return rows; }

// Expects an address already taken apart into an AddressHost; no parsing happens here. The result
// points into the constant table, so the caller may keep it but must not free it, and has to check
// for null before reading a field.
const SiteCardRow* find_site_card_row(const AddressHost& host)
{
    // The loop variable has to be a reference: with a copy, the address returned below would be
    // that of a local that is gone once the function returns.
    for (const SiteCardRow& row : rows) {
        // Only the fragment decides a match; the domain column takes no part in it. The fragment
        // goes in exactly as written, with its leading dot (".qq.com") or without one
        // ("12306.cn"), so the two columns cannot be swapped for each other even where they look
        // alike.
        if (fragment_matches_host(row.fragment, host))
            return &row;
    }
    // Reached after all 65 fragments have been tried. A host can have a nameplate row and still
    // end here, since this search does not consult the nameplate's table.
    return nullptr;
}

} // namespace zeph::siteinfo
