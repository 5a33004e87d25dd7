// The look-alike matcher: hosts that pass themselves off as a listed site, the real sites that
// merely resemble one, the listed sites themselves, IDN forms and hostile input.

#include "siteinfo/lookalike.h"
#include "siteinfo/lookalike_host.h"
#include "siteinfo/lookalike_suffixes.h"
#include "siteinfo/lookalike_warning.h"
#include "siteinfo/nameplate_table.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace zeph::siteinfo {
namespace {

using enum ImitationKind;

const char* kind_name(ImitationKind kind)
{
    switch (kind) {
    case LooksAlike:
        return "looks alike";
    case TypingSlip:
        return "typing slip";
    case JoinedWord:
        return "joined word";
    case NameAsLabel:
        return "name as label";
    case DomainInside:
        return "domain inside";
    case SuffixSlip:
        return "suffix slip";
    }
    return "?";
}

struct Forgery {
    const char* host;
    const char* imitated; // registrable domain of the listed site
    ImitationKind kind;
    friend void PrintTo(const Forgery& f, std::ostream* os) { *os << f.host; }
};

// clang-format off
constexpr Forgery forgeries[] = {
    // characters swapped for look-alikes
    { "ta0bao.com",                  "taobao.com",     LooksAlike },   // digit for letter
    { "www.1cbc.com.cn",             "icbc.com.cn",    LooksAlike },
    { "rnicrosoft.com",              "microsoft.com",  LooksAlike },   // rn for m
    { "vveibo.com",                  "weibo.com",      LooksAlike },   // vv for w
    { "linkedln.com",                "linkedin.com",   LooksAlike },   // l for i
    { "l0086.cn",                    "10086.cn",       LooksAlike },   // the other way round
    { "paypa1.com",                  "paypal.com",     LooksAlike },   // a site listed without badge
    { "m1.com",                      "mi.com",         LooksAlike },   // short name, digit stands in
    { "app1e.com.cn",                "apple.com.cn",   LooksAlike },   // common word, digit stands in
    { "bаidu.com",                   "baidu.com",      LooksAlike },   // Cyrillic а, as UTF-8
    { "xn--bidu-53d.com",            "baidu.com",      LooksAlike },   // the same as punycode
    { "xn--l-7sba6dbr.com",          "paypal.com",     LooksAlike },   // four Cyrillic letters
    { "xn--lipay-3ve.com",           "alipay.com",     LooksAlike },
    { "xn--ggle-0nda.com",           "google.com",     LooksAlike },   // Greek omicrons
    { "xn--oogle-qmc.com",           "google.com",     LooksAlike },   // Latin script g
    { "xn--b-6tbb5f.com.cn",         "icbc.com.cn",    LooksAlike },   // all Cyrillic, short name
    { "xn--le-6kc8da.com.cn",        "apple.com.cn",   LooksAlike },   // all Cyrillic, common word
    { "ｔａ0ｂａｏ.com",              "taobao.com",     LooksAlike },   // fullwidth letters
    { "bа1du.net",                   "baidu.com",      LooksAlike },   // two kinds of swap at once
    // one typing slip in a name of five or more letters
    { "baiidu.com",                  "baidu.com",      TypingSlip },   // inserted
    { "biadu.com",                   "baidu.com",      TypingSlip },   // neighbours swapped
    { "tabao.com",                   "taobao.com",     TypingSlip },   // removed
    { "taobaoo.cn",                  "taobao.com",     TypingSlip },
    { "alipya.com",                  "alipay.com",     TypingSlip },
    { "gooogle.com",                 "google.com",     TypingSlip },
    { "twiter.com",                  "twitter.com",    TypingSlip },
    { "xiaohongsu.com",              "xiaohongshu.com", TypingSlip },
    { "hao1234.com",                 "hao123.com",     TypingSlip },
    // the name joined with a word
    { "icbc-login.com",              "icbc.com.cn",    JoinedWord },
    { "bank-of-icbc.com",            "icbc.com.cn",    JoinedWord },
    { "12306-cn.com",                "12306.cn",       JoinedWord },
    { "sf-express-cn.com",           "sf-express.com", JoinedWord },   // a name of two words
    { "alipay-secure.top",           "alipay.com",     JoinedWord },
    { "ta0bao-verify.com",            "taobao.com",     JoinedWord },   // joined and swapped
    // the name as a label of someone else's domain
    { "icbc.login-check.com",        "icbc.com.cn",    NameAsLabel },
    { "secure-alipay.example.com",   "alipay.com",     NameAsLabel },
    { "www.paypal.account-verify.net", "paypal.com",   NameAsLabel },
    // the whole genuine domain inside another
    { "www.icbc.com.cn.example.net", "icbc.com.cn",    DomainInside },
    { "login.icbc.com.cn.example",   "icbc.com.cn",    DomainInside },
    { "www.baidu.com.evil.example",  "baidu.com",      DomainInside },
    { "www.qq.com.evil.net",         "qq.com",         DomainInside }, // short names count here
    { "www.gov.cn.example.com",      "gov.cn",         DomainInside }, // the institution suffixes
    { "pku.edu.cn.example.org",      "pku.edu.cn",     DomainInside },
    // how the engine may write any of them
    { "WWW.ICBC.COM.CN.EXAMPLE.NET", "icbc.com.cn",    DomainInside },
    { "icbc-login.com.",             "icbc.com.cn",    JoinedWord },
    { "icbc-login.de",               "icbc.com.cn",    JoinedWord },   // a suffix of hex letters
    { "ta0bao.cafe",                 "taobao.com",     LooksAlike },
    { "TA0BAO.COM.",                 "taobao.com",     LooksAlike },
    // scripts a hand table missed, read by the Unicode data
    { "\u0570ao123.com",             "hao123.com",     LooksAlike },   // Armenian հ
    { "\ua4f2cbc.com.cn",            "icbc.com.cn",    LooksAlike },   // Lisu ꓲ
    { "\u1d00lipay.com",             "alipay.com",     LooksAlike },   // small capital ᴀ
    { "eastmo\u03b7ey.com",          "eastmoney.com",  LooksAlike },   // Greek η, mixed scripts
    // slips beside m and w, seen in the text where the skeleton folds them away
    { "micorsoft.com",               "microsoft.com",  TypingSlip },
    { "amzaon.com",                  "amazon.com",     TypingSlip },
    { "wiebo.com",                   "weibo.com",      TypingSlip },
    { "steampow3red.com",            "steampowered.com", TypingSlip }, // a digit for a letter
    // short names
    { "iccbc.com.cn",                "icbc.com.cn",    TypingSlip },   // inserted, own suffix
    { "ccbb.com",                    "ccb.com",        TypingSlip },   // doubled
    { "jdd.com",                     "jd.com",         TypingSlip },
    { "ibcc.com",                    "icbc.com.cn",    TypingSlip },   // swapped
    { "icb.com",                     "icbc.com.cn",    TypingSlip },   // removed from four
    { "bo.top",                      "boc.cn",         TypingSlip },   // removed from three
    { "jdx.top",                     "jd.com",         TypingSlip },   // inserted, another suffix
    { "qqa.net",                     "qq.com",         TypingSlip },
    { "dj.com",                      "jd.com",         TypingSlip },   // swapped, two letters
    { "ccb-ebank.com",               "ccb.com",        JoinedWord },
    { "boc-bank.com",                "boc.cn",         JoinedWord },
    { "qq-mail.cn",                  "qq.com",         JoinedWord },
    { "icbconline.com",              "icbc.com.cn",    JoinedWord },
    // suffix slips
    { "icbc.com.co",                 "icbc.com.cn",    SuffixSlip },
    { "icbc.com.cm",                 "icbc.com.cn",    SuffixSlip },
    { "taobao.cm",                   "taobao.com",     SuffixSlip },
    { "paypal.co",                   "paypal.com",     SuffixSlip },
    { "icbc.cn.com",                 "icbc.com.cn",    SuffixSlip },
    { "mail.qq.com.cn",              "qq.com",         SuffixSlip },
    { "www.boc.com.cn",              "boc.cn",         SuffixSlip },
};
// clang-format on

class Forgeries : public testing::TestWithParam<Forgery> { };

TEST_P(Forgeries, NameTheSiteTheyImitate)
{
    const Forgery& forgery = GetParam();
    std::optional<Imitation> found = lookalike_matcher().find(forgery.host);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->genuine_domain, forgery.imitated);
    EXPECT_STREQ(kind_name(found->kind), kind_name(forgery.kind));
    ASSERT_NE(found->row, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lookalike, Forgeries, testing::ValuesIn(forgeries),
    [](const testing::TestParamInfo<Forgery>& info) { return test::case_name(info.param.host, info.index); });

TEST(Lookalike, NamesTheRowAndTheGenuineAddress)
{
    std::optional<Imitation> bank = lookalike_matcher().find("icbc-login.com");
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->site_name(), "中国工商银行");
    EXPECT_EQ(bank->genuine_address, "https://www.icbc.com.cn/");

    // The row for the domain itself names it, not a channel listed before it.
    std::optional<Imitation> portal = lookalike_matcher().find("www.qq.com.evil.net");
    ASSERT_TRUE(portal);
    EXPECT_EQ(portal->site_name(), "腾讯网");
    std::optional<Imitation> search = lookalike_matcher().find("baiidu.com");
    ASSERT_TRUE(search);
    EXPECT_EQ(search->site_name(), "百度"); // the nameplate's spacing dropped

    // A row that shows no name is named by its domain.
    std::optional<Imitation> payments = lookalike_matcher().find("paypa1.com");
    ASSERT_TRUE(payments);
    EXPECT_EQ(payments->site_name(), "paypal.com");
    EXPECT_EQ(payments->genuine_address, "https://www.paypal.com/");
}

// Real, well-known sites of other owners. Several sit close to a listed name on purpose: a slip
// at the first letter (trip.com, feng.com, interest.com), a slip under a country's own suffix
// (sogo.com.tw), a short listed name inside a longer one (jdsports, mihoyo, so-net), a common
// word (weather, people), a neighbour by one letter (citibank, eastbay, gitea, discogs).
// clang-format off
constexpr const char* unrelated_hosts[] = {
    // reference, standards and learning
    "www.example.com", "example.org", "www.iana.org", "www.ietf.org", "www.rfc-editor.org", "home.unicode.org",
    "www.britannica.com", "www.merriam-webster.com", "www.dictionary.com", "www.thesaurus.com",
    "www.wiktionary.org", "www.wikimedia.org", "www.wikidata.org", "www.openstreetmap.org",
    "www.khanacademy.org", "www.coursera.org", "www.edx.org", "www.udemy.com", "www.duolingo.com",
    "www.ted.com", "www.goodreads.com", "www.scribd.com", "www.slideshare.net", "www.researchgate.net",
    "arxiv.org", "www.nature.com", "www.science.org", "link.springer.com", "www.elsevier.com",
    "www.ieee.org", "www.acm.org", "www.jstor.org", "www.mit.edu", "www.stanford.edu", "www.harvard.edu",
    "www.berkeley.edu", "www.ox.ac.uk", "www.cam.ac.uk", "ethz.ch", "www.nasa.gov", "www.nih.gov",
    "www.usa.gov", "europa.eu", "www.un.org", "www.who.int", "www.worldbank.org", "www.imf.org",
    // software and developers
    "www.icloud.com", "www.office.com", "login.live.com", "outlook.com", "www.hotmail.com", "www.msn.com",
    "www.skype.com", "www.xbox.com", "azure.com", "www.firefox.com", "www.thunderbird.net", "www.gnome.org",
    "kde.org", "www.freedesktop.org", "www.gtk.org", "webkit.org", "www.chromium.org", "www.opera.com",
    "vivaldi.com", "brave.com", "www.oracle.com", "www.ibm.com", "www.hp.com", "www.dell.com", "www.asus.com",
    "www.acer.com", "www.samsung.com", "www.sony.com", "www.lg.com", "www.nokia.com", "www.ericsson.com",
    "www.cisco.com", "www.nvidia.com", "www.amd.com", "www.qualcomm.com", "www.arm.com", "www.salesforce.com",
    "www.sap.com", "www.vmware.com", "www.redhat.com", "www.suse.com", "fedoraproject.org", "www.centos.org",
    "www.gentoo.org", "www.freebsd.org", "www.openbsd.org", "www.netbsd.org", "www.linuxfoundation.org",
    "kubernetes.io", "go.dev", "golang.org", "www.rust-lang.org", "crates.io", "pypi.org", "rubygems.org",
    "www.ruby-lang.org", "www.php.net", "www.perl.org", "nodejs.org", "deno.land", "www.typescriptlang.org",
    "vuejs.org", "angular.io", "jquery.com", "getbootstrap.com", "nginx.org", "www.postgresql.org",
    "www.mysql.com", "mariadb.org", "www.sqlite.org", "www.mongodb.com", "redis.io", "www.elastic.co",
    "grafana.com", "prometheus.io", "www.jenkins.io", "www.travis-ci.com", "circleci.com", "www.atlassian.com",
    "trello.com", "slack.com", "zoom.us", "www.webex.com", "www.notion.so", "www.figma.com", "www.canva.com",
    "asana.com", "www.heroku.com", "vercel.com", "www.netlify.com", "www.digitalocean.com", "www.linode.com",
    "www.hetzner.com", "www.godaddy.com", "www.namecheap.com", "letsencrypt.org", "serverfault.com",
    "superuser.com", "askubuntu.com", "ubuntuforums.org", "codeberg.org", "gitea.io", "launchpad.net",
    "readthedocs.org", "jsfiddle.net", "codepen.io", "replit.com", "leetcode.com", "www.hackerrank.com",
    "www.kaggle.com", "huggingface.co", "openai.com", "www.anthropic.com", "www.discogs.com",
    // news and sport
    "www.washingtonpost.com", "www.usatoday.com", "www.foxnews.com", "www.nbcnews.com", "www.cbsnews.com",
    "abcnews.go.com", "www.npr.org", "apnews.com", "www.aljazeera.com", "www.economist.com", "www.ft.com",
    "www.forbes.com", "time.com", "www.newsweek.com", "www.theatlantic.com", "www.newyorker.com",
    "www.wired.com", "www.theverge.com", "techcrunch.com", "arstechnica.com", "www.engadget.com",
    "www.zdnet.com", "www.cnet.com", "slashdot.org", "news.ycombinator.com", "www.lemonde.fr",
    "www.spiegel.de", "www.bild.de", "elpais.com", "www.corriere.it", "www.asahi.com", "www3.nhk.or.jp",
    "www.yomiuri.co.jp", "www.chosun.com", "www.scmp.com", "www.straitstimes.com", "www.abc.net.au",
    "www.cbc.ca", "www.dw.com", "www.france24.com", "www.lequipe.fr", "www.marca.com", "www.espn.com",
    "www.nba.com", "www.fifa.com", "www.uefa.com", "olympics.com", "www.weather.gov",
    // shopping, travel, money
    "www.walmart.com", "www.target.com", "www.bestbuy.com", "www.costco.com", "www.ikea.com",
    "www.homedepot.com", "www.etsy.com", "www.shopify.com", "www.rakuten.co.jp", "www.mercadolibre.com",
    "www.zalando.de", "www.asos.com", "www.nike.com", "www.adidas.com", "www.uniqlo.com", "www.zara.com",
    "www2.hm.com", "www.sephora.com", "www.booking.com", "www.expedia.com", "www.airbnb.com",
    "www.tripadvisor.com", "www.agoda.com", "www.uber.com", "www.lyft.com", "www.doordash.com",
    "www.eastbay.com", "www.jdsports.co.uk", "www.coca-cola.com", "www.t-mobile.com", "www.mercedes-benz.com",
    "www.harley-davidson.com", "www.ups.com", "www.fedex.com", "www.dhl.com", "www.usps.com",
    "www.royalmail.com", "www.ana.co.jp", "www.jal.co.jp", "www.united.com", "www.delta.com", "www.aa.com",
    "www.lufthansa.com", "www.airfrance.com", "www.britishairways.com", "www.emirates.com",
    "www.qatarairways.com", "www.singaporeair.com", "www.cathaypacific.com", "www.ryanair.com",
    "www.easyjet.com", "www.visa.com", "www.mastercard.com", "www.americanexpress.com", "www.chase.com",
    "www.bankofamerica.com", "www.wellsfargo.com", "www.hsbc.com", "www.barclays.co.uk", "www.ubs.com",
    "www.goldmansachs.com", "www.morganstanley.com", "www.jpmorgan.com", "www.citibank.com",
    "www.fidelity.com", "investor.vanguard.com", "www.schwab.com", "robinhood.com", "www.coinbase.com",
    "www.binance.com", "stripe.com", "wise.com", "www.westernunion.com", "www.trip.com", "www.sogo.com.tw",
    "www.interest.com", "www.mountsinai.org",
    // social, media, games
    "www.tiktok.com", "www.snapchat.com", "x.com", "www.threads.net", "mastodon.social", "vk.com", "ok.ru",
    "line.me", "www.kakao.com", "signal.org", "www.viber.com", "www.wechat.com", "www.ask.com", "www.aol.com",
    "www.ecosia.org", "www.startpage.com", "www.hulu.com", "www.disneyplus.com", "www.hbo.com",
    "www.primevideo.com", "www.crunchyroll.com", "www.deezer.com", "www.pandora.com", "bandcamp.com",
    "www.last.fm", "genius.com", "steamcommunity.com", "store.epicgames.com", "www.ea.com", "www.ubisoft.com",
    "www.blizzard.com", "www.nintendo.com", "www.playstation.com", "www.roblox.com", "www.minecraft.net",
    "www.so-net.ne.jp",
    // Chinese sites the table does not list
    "www.alibaba.com", "www.aliexpress.com", "www.huawei.com", "www.xiaomi.com", "www.oppo.com",
    "www.vivo.com.cn", "www.honor.com", "www.zte.com.cn", "www.haier.com", "www.gree.com", "www.midea.com",
    "www.byd.com", "www.geely.com", "www.nio.com", "www.xpeng.com", "www.lixiang.com", "www.bytedance.com",
    "www.feishu.cn", "www.dingtalk.com", "www.jianshu.com", "juejin.cn", "segmentfault.com", "www.v2ex.com",
    "www.52pojie.cn", "www.iciba.com", "www.baixing.com", "www.smzdm.com", "www.jumei.com",
    "www.mogujie.com", "www.yhd.com", "www.gome.com.cn", "www.didiglobal.com", "www.zhuanzhuan.com",
    "www.goofish.com", "www.51cto.com", "www.chinaz.com", "www.cnbeta.com", "36kr.com", "www.iresearch.cn",
    "www.cri.cn", "www.chinaso.com", "www.cntv.cn", "www.ce.cn", "www.cyol.com", "www.stcn.com",
    "www.cs.com.cn", "www.cnstock.com", "www.jrj.com.cn", "xueqiu.com", "www.futunn.com",
    "www.bankofchina.com", "www.hxb.com.cn", "www.cgbchina.com.cn", "www.bankofbeijing.com.cn",
    "www.cpic.com.cn", "www.picc.com", "www.hnair.com", "www.shenzhenair.com", "www.xiamenair.com",
    "www.juneyaoair.com", "www.ems.com.cn", "www.yto.net.cn", "www.sto.cn", "www.zto.com", "www.yundaex.com",
    "www.deppon.com", "www.cainiao.com", "www.12308.com", "www.sgcc.com.cn", "www.cnpc.com.cn",
    "www.sinopec.com", "www.chinamobile.com", "www.chinaunicom.com", "www.wanfangdata.com.cn",
    "www.gaokao.com", "www.eol.cn", "www.acfun.cn", "www.le.com", "www.pptv.com", "www.migu.cn",
    "www.qingting.fm", "www.lizhi.fm", "www.dedao.cn", "www.ireader.com", "fanqienovel.com", "www.hongxiu.com",
    "www.xxsy.net", "www.ali213.net", "www.gamersky.com", "www.3dmgame.com", "www.taptap.cn",
    "www.mihoyo.com", "www.pcauto.com.cn", "www.xcar.com.cn", "www.bitauto.com", "www.che168.com",
    "www.guazi.com", "www.lagou.com", "maimai.cn", "www.kanzhun.com", "www.shixiseng.com", "www.haodf.com",
    "www.guahao.com", "www.120ask.com", "www.39.net", "www.babytree.com", "www.mama.cn", "www.xiachufang.com",
    "www.meishichina.com", "www.mtime.com", "www.maoyan.com", "www.it168.com", "www.pcbeta.com",
    "www.chiphell.com", "www.ruanyifeng.com", "www.liaoxuefeng.com", "cnodejs.org", "ruby-china.org",
    "studygolang.com", "www.kancloud.cn", "www.yuque.com", "shimo.im", "www.processon.com", "mubu.com",
    "www.xmind.cn", "www.kdocs.cn", "www.weiyun.com", "www.123pan.com", "www.aliyundrive.com", "www.quark.cn",
    "www.feng.com",
};
// clang-format on

class UnrelatedRealSites : public testing::TestWithParam<const char*> { };

TEST_P(UnrelatedRealSites, NeverWarn)
{
    std::optional<Imitation> found = lookalike_matcher().find(GetParam());
    EXPECT_FALSE(found) << "taken for " << found->genuine_domain << " (" << kind_name(found->kind) << ")";
}

INSTANTIATE_TEST_SUITE_P(Lookalike, UnrelatedRealSites, testing::ValuesIn(unrelated_hosts), test::CaseName());

// The listed owners' own other domains, and listed names under another country's suffix: the
// owner's, or someone unrelated who holds the same word there.
constexpr const char* same_owner_or_same_word[] = {
    "githubusercontent.com",
    "www.googleapis.com",
    "www.gstatic.com",
    "i.ytimg.com",
    "static.xx.fbcdn.net",
    "pbs.twimg.com",
    "www.bdstatic.com",
    "www.alicdn.com",
    "www.sinaimg.cn",
    "www.126.net",
    "www.360buyimg.com",
    "www.hdslb.com",
    "www.qpic.cn",
    "mat1.gtimg.cn",
    "login.microsoftonline.com",
    "www.google.de",
    "www.amazon.co.jp",
    "www.yahoo.co.jp",
    "www.apple.com",
    "www.intel.com",
    "www.lenovo.com",
    "global.canon",
    "www.canon.com",
    "weather.com",
    "people.com",
    "wordpress.org",
    "www.ithome.com.tw",
    "www.ynet.co.il",
    "www.sina.cn",
    "weibo.cn",
    "www.jd.hk",
    "google.github.io",
    "www.china.org.cn",
    // the owners' hyphenated and other domains, kept as data
    "www.google-analytics.com",
    "www.youtube-nocookie.com",
    "aax.amazon-adsystem.com",
    "www.paypal-objects.com",
    "www.tencent-cloud.com",
    "www.icbc-us.com",
    "www.google.co",
    // real sites a slip of a short name spells, kept as data; a vetted suffix's own institutions
    "kde.org",
    "www.suse.com",
    "www.elle.com",
    "www.cimb.com",
    "www.zjut.edu.cn",
    "www.njau.edu.cn",
    // services that merely hold a listed word, and real sites one slip from a listed name
    "gitlab.gnome.org",
    "gitlab.example-university.edu",
    "mirrors.example.org",
    "debian.mirror.example.net",
    "www.w3schools.com",
    "www.citibank.com.cn",
    "www.allpay.com.tw",
    "www.cibc.com",
};

class ListedNamesOfTheirOwnersOrUnderOtherSuffixes : public testing::TestWithParam<const char*> { };

TEST_P(ListedNamesOfTheirOwnersOrUnderOtherSuffixes, NeverWarn)
{
    std::optional<Imitation> found = lookalike_matcher().find(GetParam());
    EXPECT_FALSE(found) << "taken for " << found->genuine_domain;
}

INSTANTIATE_TEST_SUITE_P(Lookalike, ListedNamesOfTheirOwnersOrUnderOtherSuffixes,
    testing::ValuesIn(same_owner_or_same_word), test::CaseName());

// Every row's own host, its subdomains and the forms the engine may write them in.
TEST(Lookalike, ListedHostsAndTheirSubdomainsNeverWarn)
{
    for (const NameplateRow& row : nameplate_table()) {
        std::string host(row.fragment);
        if (host.starts_with("http://"))
            host.erase(0, 7);
        if (host.ends_with("/"))
            host.pop_back();
        if (host.starts_with("."))
            host.erase(0, 1);
        if (host.find('.') == std::string::npos)
            host += ".com";
        std::string upper = host;
        for (char& c : upper)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        for (const std::string& form :
            { host, "www." + host, "login.secure.m." + host, upper + ".", "xn--bcher-kva." + host }) {
            std::optional<Imitation> found = lookalike_matcher().find(form);
            EXPECT_FALSE(found) << form << " taken for " << found->genuine_domain;
        }
    }
    for (const char* host : { "beian.miit.gov.cn", "www.moe.gov.cn", "lib.some-college.edu.cn", "gov.cn",
             "ｔａｏｂａｏ．ｃｏｍ" }) {
        EXPECT_FALSE(lookalike_matcher().find(host)) << host;
    }
}

// What cannot be a name to compare gives no answer, and hostile text gives one quickly.
TEST(Lookalike, HostileInputAnswersWithoutHarm)
{
    const LookalikeMatcher& matcher = lookalike_matcher();
    for (const char* host : { "", ".", "...", "127.0.0.1", "192.168.1.20", "0x7f.1", "[::1]", "::1",
             "2001:db8::1", "xn--", "xn--.com", "xn--zzzzzzzzzz-.com", "xn--99999999999999999.com",
             "\xff\xfe.com", "ta\xc3", "百度baidu.com" }) {
        EXPECT_FALSE(matcher.find(host)) << host;
    }

    // Invalid punycode is compared as written and so names nothing; valid labels beside it still count.
    EXPECT_TRUE(matcher.find("xn--zz-.icbc-login.com"));

    std::string many_labels;
    for (int i = 0; i < 110; ++i)
        many_labels += "a.";
    EXPECT_TRUE(matcher.find(many_labels + "icbc.com.cn.example.net")) << "a long but valid name";
    EXPECT_FALSE(matcher.find(many_labels + many_labels + "icbc.com.cn.example.net")) << "beyond 253 bytes";
    EXPECT_FALSE(matcher.find(std::string(64, 'a') + ".com")) << "a label beyond 63 bytes";
    EXPECT_FALSE(matcher.find(std::string(100000, 'b') + ".com"));
    // Mixed scripts in one label: the foreign letter counts as what it looks like.
    EXPECT_TRUE(matcher.find("xn--tobao-4ve.com"));
    EXPECT_TRUE(matcher.find("t\u0430\u043eb\u0430\u043e.com"));
}

struct SkeletonCase {
    const char* text;
    const char* reads_as;
    friend void PrintTo(const SkeletonCase& c, std::ostream* os) { *os << c.text; }
};

const SkeletonCase skeleton_cases[] = { { "taobao", "taobao" }, { "ta0bao", "taobao" }, { "1cbc", "lcbc" },
    { "icbc", "lcbc" }, { "microsoft", "rnlcrosoft" }, { "rnicrosoft", "rnlcrosoft" }, { "weibo", "vvelbo" },
    { "vveibo", "vvelbo" }, { "b\u0430idu", "baldu" }, { "g\u03bf\u03bfgle", "google" },
    { "ＴＡＯＢＡＯ", "taobao" }, { "bücher", "bucher" }, { "中国", "中国" } };

class Skeleton : public testing::TestWithParam<SkeletonCase> { };

TEST_P(Skeleton, FoldsWhatUsersMisread) { EXPECT_EQ(skeleton(GetParam().text), GetParam().reads_as); }

INSTANTIATE_TEST_SUITE_P(Lookalike, Skeleton, testing::ValuesIn(skeleton_cases),
    [](const testing::TestParamInfo<SkeletonCase>& info) {
        return test::case_name(info.param.text, info.index);
    });

TEST(PublicSuffixes, LongestRuleWildcardsAndExceptions)
{
    const PublicSuffixList list
        = PublicSuffixList::parse("// comment\ncom\ncom.cn\n*.ck\n!www.ck\n\ngithub.io  trailing\n");
    struct Case {
        std::vector<std::string> labels;
        size_t suffix;
    };
    for (const Case& c :
        std::initializer_list<Case> { { { "www", "icbc", "com", "cn" }, 2 }, { { "baidu", "com" }, 1 },
            { { "a", "b", "github", "io" }, 2 }, { { "shop", "co", "ck" }, 2 }, // wildcard
            { { "www", "ck" }, 1 }, // exception
            { { "host", "example" }, 1 }, // unknown top-level label
            { { "com" }, 1 } }) {
        EXPECT_EQ(list.suffix_labels(c.labels), c.suffix) << c.labels.front() << "…" << c.labels.back();
    }
}

// The browser decides on whole addresses: the host counts, wherever a listed name stands else,
// and a listed domain written as user information before another host counts as well.
TEST(FindImitation, ReadsTheAddressAsTheEngineWill)
{
    struct Case {
        const char* address;
        const char* imitated; // empty: no warning
    };
    for (const Case& c : std::initializer_list<Case> {
             { "http://user:secret@paypa1.com:8080/login", "paypal.com" },
             { "https://www.icbc.com.cn@example.net/", "icbc.com.cn" },
             { "https://login@203.0.113.9/", "" }, // no name in the user information
             { "https://example.net/www.icbc.com.cn/", "" }, // only in the path
             { "https://example.net/?next=https://paypa1.com", "" },
             { "https://www.icbc.com.cn/", "" },
             { "ftp://ta0bao.com/", "" }, // not a page the view would warn for
             { "HTTPS://TA0BAO.COM./", "taobao.com" },
         }) {
        std::optional<Imitation> found = find_imitation(c.address);
        EXPECT_EQ(found ? found->genuine_domain : std::string(), c.imitated) << c.address;
    }
}

// Without the system list the matcher still tells the listed sites from their forgeries.
TEST(PublicSuffixes, BuiltInListServesWhenTheFileIsMissing)
{
    const PublicSuffixList fallback = PublicSuffixList::built_in();
    const LookalikeMatcher matcher(nameplate_table(), fallback);
    for (const char* host :
        { "www.icbc.com.cn", "news.sina.com.cn", "www.pku.edu.cn", "www.gov.cn", "www.qq.com" })
        EXPECT_FALSE(matcher.find(host)) << host;
    for (const char* host : { "icbc-login.com", "www.icbc.com.cn.example.net", "ta0bao.com", "biadu.com" })
        EXPECT_TRUE(matcher.find(host)) << host;
    EXPECT_GT(system_public_suffixes().rule_count(), 5000u) << "the system list was not read";
}

} // namespace
} // namespace zeph::siteinfo
