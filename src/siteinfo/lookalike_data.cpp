#include "siteinfo/lookalike_data.h"

namespace zeph::siteinfo {

namespace {

using std::string_view;

// clang-format off
constexpr string_view google[] = { "google-analytics.com", "googleapis.com", "gstatic.com", "googleusercontent.com",
    "googlevideo.com", "googletagmanager.com", "googlesyndication.com", "googleadservices.com", "doubleclick.net",
    "withgoogle.com", "google.co", "google.cn", "google.co.jp", "google.co.uk", "google.de", "google.fr",
    "google.com.tw", "google.co.kr", "google.ca", "google.com.au", "google.co.in", "google.com.sg", "google.com.br",
    "google.ru", "google.it", "google.es", "google.nl", "google.cm", "google.com.co", "google.com.mx", "goo.gl" };
// "youtube-nocookie.com" has the very shape of an imitation, a listed name joined to a word by a
// hyphen. Being listed here as the owner's own is what sets it apart.
constexpr string_view youtube[] = { "youtube-nocookie.com", "ytimg.com", "youtu.be", "youtubekids.com" };
// Each national shop needs its own entry, since the same name under another suffix is otherwise
// what a suffix slip looks like. When adding to a list that spans several lines, mind the comma at
// the line's end: without it C++ joins the two neighbouring literals into one, so "amazon.ae" and
// "amazon.se" would become "amazon.aeamazon.se" with no compile error, and both domains would be
// lost.
constexpr string_view amazon[] = { "amazon-adsystem.com", "amazonaws.com", "media-amazon.com", "ssl-images-amazon.com",
    "amazon.co.jp", "amazon.co.uk", "amazon.de", "amazon.fr", "amazon.in", "amazon.ca", "amazon.com.au",
    "amazon.com.br", "amazon.com.mx", "amazon.it", "amazon.es", "amazon.nl", "amazon.sg", "amazon.ae",
    "amazon.se", "amazon.pl", "amazon.com.tr", "amazon.co", "amazontrust.com", "primevideo.com" };
// The Chinese shop is a listed domain of its own and has a shorter array. "amazon.com" is a key in
// the owned table as well as an entry here; the matcher gathers genuine domains in a set, so the
// repeat adds nothing.
constexpr string_view amazon_cn[] = { "amazon.com", "amazon.com.cn" };
constexpr string_view paypal[] = { "paypal-objects.com", "paypalobjects.com", "paypal.me", "paypal-community.com",
    "paypal.cn", "paypal-prepaid.com" };
// Some of these names share no text with "qq". They are here because genuineness goes by owner,
// not by spelling. The two "tencent-cloud" domains are repeated in the next array because that one
// belongs to another listed domain, so a change to either has to be made in both.
constexpr string_view qq[] = { "tencent-cloud.com", "tencent-cloud.cn", "qcloud.com", "myqcloud.com", "gtimg.cn",
    "gtimg.com", "qpic.cn", "qlogo.cn", "wechat.com", "tenpay.com", "tencentmusic.com" };
constexpr string_view tencent[] = { "tencent.cn", "tencent-cloud.com", "tencent-cloud.cn" };
// Three of the four are the bank's name, a hyphen and a short word, the same pattern as the forged
// "icbc-login.com". No rule on spelling could tell them apart, so each genuine one has to be
// written out.
constexpr string_view icbc[] = { "icbc-us.com", "icbc-ltd.com", "icbcasia.com", "icbc-uk.com" };
constexpr string_view baidu[] = { "bdstatic.com", "bdimg.com", "baidubce.com", "bcebos.com", "baidupcs.com",
    "baidu.cn" };
constexpr string_view alipay[] = { "alipayobjects.com", "alipay.hk", "alipay.cn", "alipay-eco.com" };
// The last three are the listed name itself under another suffix. Without them "taobao.cn" would
// read like "taobao.com" under a swapped suffix.
constexpr string_view taobao[] = { "tbcdn.cn", "alicdn.com", "taobao.org", "taobao.hk", "taobao.cn" };
constexpr string_view tmall[] = { "tmall.hk" };
// A two-letter name collides easily, so its owner's domains matter more. "jdl.com" is "jd" with
// one letter put in, which is a typing slip, and "jdpay.com" is "jd" plus "pay", which is one of
// the bait words below. Both would fit an imitation rule if they were not listed.
constexpr string_view jd[] = { "jd.hk", "jdl.com", "jdpay.com", "360buyimg.com", "jdcloud.com", "jd.id", "jd.co.th", "jd.cn" };
// "microsoftonline.com" splits into the listed name and the bait word "online", just as the forged
// "icbconline.com" does, so it depends on this entry to count as genuine.
constexpr string_view microsoft[] = { "microsoftonline.com", "msn.com", "live.com", "office.com", "microsoft365.com",
    "azure.com", "windows.com", "microsoft.cn", "msft.net", "msauth.net" };
// The listed domain here is "apple.com.cn", which is why "apple.com" itself appears among the
// others. The key is not always an owner's best-known domain; check the owned table before leaving
// out an entry that looks obvious.
constexpr string_view apple[] = { "apple.com", "icloud.com", "mzstatic.com", "cdn-apple.com", "apple.cn" };
constexpr string_view facebook[] = { "fbcdn.net", "facebook.net", "fb.com", "fb.me" };
constexpr string_view twitter[] = { "twimg.com", "t.co", "x.com" };
constexpr string_view github[] = { "githubusercontent.com", "github.io", "githubassets.com", "github.dev",
    "github.blog", "githubstatus.com" };
constexpr string_view netflix[] = { "nflxext.com", "nflximg.net", "netflix.net" };
constexpr string_view bbc[] = { "bbci.co.uk" };
constexpr string_view yahoo[] = { "yahoo.co.jp", "yimg.com", "yahoo.net" };
constexpr string_view ebay[] = { "ebaystatic.com", "ebayimg.com", "ebay.co.uk", "ebay.de", "ebay.com.au", "ebay.fr",
    "ebay.it", "ebay.ca", "ebay.es" };
constexpr string_view linkedin[] = { "licdn.com", "linkedin.cn" };
constexpr string_view sina[] = { "sinaimg.cn", "sina.cn", "sina.com", "sinajs.cn", "sina.net" };
constexpr string_view weibo[] = { "weibo.cn", "weibocdn.com" };
constexpr string_view sohu[] = { "sohucs.com", "sohu.net" };
// Shared by two listed domains, "163.com" and "126.com", so an entry added here counts for both.
// The two do not appear in the array because each has its own row in the owned table.
constexpr string_view netease[] = { "126.net", "127.net", "netease.com", "163yun.com", "163.net", "188.com" };
constexpr string_view youdao[] = { "ydstatic.com" };
constexpr string_view bilibili[] = { "hdslb.com", "biliapi.net", "bilivideo.com", "bilibili.tv", "biliimg.com" };
constexpr string_view aliyun[] = { "aliyuncs.com", "alibabacloud.com", "aliyun-inc.com" };
constexpr string_view xiaohongshu[] = { "xhscdn.com" };
constexpr string_view douyin[] = { "douyinpic.com", "douyinvod.com", "douyincdn.com" };
constexpr string_view iqiyi[] = { "iqiyipic.com", "iq.com" };
constexpr string_view youku[] = { "ykimg.com" };
constexpr string_view mi[] = { "xiaomi.com", "xiaomi.cn", "mi-img.com", "miui.com" };
// "trip.com" is "ctrip" with its first letter left out, a plain typing slip by spelling. It also
// stands among the neighbours below, so taking it out of one list does not take it out of the
// other.
constexpr string_view ctrip[] = { "trip.com", "ctrip.cn", "ctripcorp.com" };
constexpr string_view cloudflare[] = { "cloudflare-dns.com", "cloudflareinsights.com", "cloudflare.net",
    "workers.dev", "pages.dev", "cloudflare.cn" };
constexpr string_view dropbox[] = { "dropboxusercontent.com", "dropboxstatic.com", "dropboxapi.com" };
constexpr string_view spotify[] = { "scdn.co", "spotifycdn.com" };
constexpr string_view stackoverflow[] = { "sstatic.net", "stackoverflow.blog" };
constexpr string_view mozilla[] = { "mozilla.net", "mozilla.com", "firefox.com", "mozit.cloud" };
constexpr string_view pinterest[] = { "pinimg.com", "pinterest.co.uk", "pinterest.de" };
constexpr string_view npmjs[] = { "npmjs.org" };
constexpr string_view docker[] = { "docker.io" };
constexpr string_view wordpress[] = { "wp.com", "wordpress.org" };
constexpr string_view bing[] = { "bing.net" };
constexpr string_view naver[] = { "pstatic.net", "naver.net" };
constexpr string_view yandex[] = { "yandex.com", "yandex.net", "yastatic.net", "yandex.com.tr", "ya.ru",
    "yandex.kz", "yandex.by" };
constexpr string_view steam[] = { "steamcommunity.com", "steamstatic.com", "steam-chat.com", "steamgames.com" };
constexpr string_view discord[] = { "discordapp.com", "discord.gg", "discord.media", "discordapp.net" };
constexpr string_view telegram[] = { "t.me", "telegram.me" };
constexpr string_view whatsapp[] = { "whatsapp.net", "wa.me" };
constexpr string_view reddit[] = { "redd.it", "redditmedia.com", "redditstatic.com" };
// The listed domain is the service number, "10086.cn", so the array is named after the owner and
// not after the key. The next two arrays do the same for "10010.com" and "189.cn".
constexpr string_view chinamobile[] = { "chinamobile.com", "10086.com" };
constexpr string_view chinaunicom[] = { "chinaunicom.com", "chinaunicom.cn", "wo.cn" };
constexpr string_view chinatelecom[] = { "chinatelecom.com.cn", "ctyun.cn" };
constexpr string_view pingan[] = { "pingan.com.cn", "pa18.com", "pingan.cn" };
constexpr string_view boc[] = { "bankofchina.com", "boc.com", "bocichk.com" };
constexpr string_view ccb[] = { "ccb.cn", "ccb.com.cn", "ccbintl.com.hk" };
constexpr string_view cmb[] = { "cmbimg.com", "cmbwinglungbank.com" };
// Belongs to "abchina.com". The domain "abc.com" is not this owner's: it stands in the list of
// short sites below, and must not be moved here on the strength of the array's name.
constexpr string_view abc[] = { "abchina.com.cn" };
constexpr string_view lenovo[] = { "lenovo.com", "lenovo.cn", "motorola.com" };
// Serves two listed domains, "vmall.com" and "huaweicloud.com". Neither is the owner's main
// domain, so "huawei.com" has to be given here.
constexpr string_view huawei[] = { "huawei.com", "hicloud.com", "huaweicloud.cn" };
constexpr string_view archive[] = { "archive.ph" };
constexpr string_view wikipedia[] = { "wikimedia.org", "wikipedia.com", "wikimediafoundation.org" };
constexpr string_view gitlab[] = { "gitlab.io", "gitlab.net", "gitlab-static.net" };
constexpr string_view meituan[] = { "meituan.net", "dianping.com", "sankuai.com" };
constexpr string_view douban[] = { "doubanio.com" };
constexpr string_view zhihu[] = { "zhimg.com" };
constexpr string_view csdn[] = { "csdnimg.cn" };
// "sfexpress.com" is the listed "sf-express.com" with one character, the hyphen, left out. It
// would pass for a typing slip without this entry.
constexpr string_view sf[] = { "sf-international.com", "sf-express.cn", "sfexpress.com" };
constexpr string_view air_china[] = { "airchina.com" };
constexpr string_view kugou[] = { "kgimg.com" };
constexpr string_view ifeng[] = { "ifengimg.com" };
constexpr string_view chinalife[] = { "e-chinalife.com", "chinalife.com" };
constexpr string_view eastmoney[] = { "1234567.com.cn" };

// Ties each listed domain to an array above. The arrays are private to this file, so one without a
// row here has no effect. Owners with two listed domains have two rows pointing at one array, as
// "bbc.co.uk" and "bbc.com" do. No array repeats the key it stands beside. An owner with no
// further domains gets no row, because standard C++ has no array of zero length to put there.
constexpr OwnedDomains owned[] = {
    { "google.com", google }, { "google.com.hk", google }, { "youtube.com", youtube }, { "amazon.com", amazon },
    { "amazon.cn", amazon_cn }, { "paypal.com", paypal }, { "qq.com", qq }, { "tencent.com", tencent },
    { "icbc.com.cn", icbc }, { "baidu.com", baidu }, { "alipay.com", alipay }, { "taobao.com", taobao },
    { "tmall.com", tmall }, { "jd.com", jd }, { "microsoft.com", microsoft }, { "apple.com.cn", apple },
    { "facebook.com", facebook }, { "twitter.com", twitter }, { "github.com", github }, { "netflix.com", netflix },
    { "bbc.co.uk", bbc }, { "bbc.com", bbc }, { "yahoo.com", yahoo }, { "ebay.com", ebay },
    { "linkedin.com", linkedin }, { "sina.com.cn", sina }, { "weibo.com", weibo }, { "sohu.com", sohu },
    { "163.com", netease }, { "126.com", netease }, { "youdao.com", youdao }, { "bilibili.com", bilibili },
    { "aliyun.com", aliyun }, { "xiaohongshu.com", xiaohongshu }, { "douyin.com", douyin }, { "iqiyi.com", iqiyi },
    { "youku.com", youku }, { "mi.com", mi }, { "ctrip.com", ctrip }, { "cloudflare.com", cloudflare },
    { "dropbox.com", dropbox }, { "spotify.com", spotify }, { "stackoverflow.com", stackoverflow },
    { "mozilla.org", mozilla }, { "pinterest.com", pinterest }, { "npmjs.com", npmjs }, { "docker.com", docker },
    { "wordpress.com", wordpress }, { "bing.com", bing }, { "naver.com", naver }, { "yandex.ru", yandex },
    { "steampowered.com", steam }, { "discord.com", discord }, { "telegram.org", telegram },
    { "whatsapp.com", whatsapp }, { "reddit.com", reddit }, { "10086.cn", chinamobile },
    { "10010.com", chinaunicom }, { "189.cn", chinatelecom }, { "pingan.com", pingan }, { "boc.cn", boc },
    { "ccb.com", ccb }, { "cmbchina.com", cmb }, { "abchina.com", abc }, { "lenovo.com.cn", lenovo },
    { "vmall.com", huawei }, { "huaweicloud.com", huawei }, { "archive.org", archive },
    { "wikipedia.org", wikipedia }, { "gitlab.com", gitlab }, { "meituan.com", meituan },
    { "douban.com", douban }, { "zhihu.com", zhihu }, { "csdn.net", csdn }, { "sf-express.com", sf },
    { "airchina.com.cn", air_china }, { "kugou.com", kugou }, { "ifeng.com", ifeng },
    { "eastmoney.com", eastmoney }, { "chinalife.com.cn", chinalife },
};

// Genuine sites of other owners that lie close to a listed name. "cibc.com" is "icbc" with its
// first two letters swapped, "interest.com" is "pinterest" less its first letter, and
// "allpay.com.tw" differs from "alipay" by an "l" for an "i". Entries are whole domains, so a site
// with two suffixes needs two of them, as "cnnic.cn" and "cnnic.net.cn" show. Exempting the bare
// name instead would let it pass under every suffix.
constexpr string_view neighbours[] = {
    "citibank.com", "citibank.com.cn", "citi.com", "w3schools.com", "allpay.com.tw", "cibc.com", "trip.com",
    "sogo.com.tw", "qunar.cn", "jdsports.com", "eastbay.com", "gitea.io", "gitea.com", "discogs.com",
    "feng.com", "interest.com", "bbcgoodfood.com", "cnnic.cn", "cnnic.net.cn", "cctv.cn", "ycombinator.com",
    "zjol.com.cn", "szse.cn", "bosc.cn", "cnnc.com.cn",
    };

// Real sites of organisations of some standing whose names are short (most of two to five
// characters): one letter put in, left out, doubled or swapped turns a short listed name into
// some of them, and none of them imitates anything.
constexpr string_view short_sites[] = {
    // world: companies, media, institutions
    "3m.com", "aa.com", "aaa.com", "aarp.org", "abb.com", "abc.com", "abc.net.au", "acer.com", "acm.org",
    "adp.com", "aig.com", "aim.com", "amd.com", "ams.org", "ana.co.jp", "aol.com", "aon.com", "ap.org", "apa.org",
    "aps.org", "ard.de", "arm.com", "ask.com", "asm.org", "asos.com", "asus.com", "att.com", "audi.com", "avg.com",
    "avis.com", "avon.com", "axa.com", "basf.com", "bayer.com", "bbb.org", "bbva.com", "bd.com", "bet.com",
    "bingo.com", "bmj.com", "bmo.com", "bmw.com", "bose.com", "box.com", "bp.com", "bt.com", "ca.com", "cars.com",
    "cas.org", "cat.com", "cbc.ca", "cbre.com", "cbs.com", "cdw.com", "cern.ch", "cibc.com", "cigna.com",
    "cimb.com", "cisco.com", "citi.com", "cna.com.tw", "cnbc.com", "cnet.com", "cox.com", "csx.com", "ctv.ca",
    "cvs.com", "daum.net", "dbs.com", "dell.com", "dhl.com", "dish.com", "dmm.com", "dow.com", "dpd.com", "dr.dk",
    "dsw.com", "dw.com", "dx.com", "ea.com", "ebsco.com", "ee.co.uk", "elle.com", "emc.com", "eni.com", "eon.com",
    "eset.com", "espn.com", "etsy.com", "evo.com", "ey.com", "fedex.com", "fiat.com", "fifa.com", "ford.com",
    "fox.com", "ft.com", "gap.com", "ge.com", "gm.com", "gmx.com", "gmx.net", "gnc.com", "gnome.org", "goo.ne.jp",
    "gop.com", "gs.com", "gsk.com", "hbo.com", "hbr.org", "hgtv.com", "hkej.com", "hket.com", "hkt.com", "hm.com",
    "hp.com", "hpe.com", "hrw.org", "hsbc.com", "hsbc.com.hk", "hsn.com", "htc.com", "hulu.com", "hyatt.com",
    "ibm.com", "icq.com", "ieee.org", "ietf.org", "ign.com", "ikea.com", "ilo.org", "imb.org", "imd.org",
    "imf.org", "ing.com", "ipsos.com", "isna.net", "iso.org", "itv.com", "jal.co.jp", "jbl.com", "jcb.co.jp",
    "jcb.com", "jnj.com", "kakao.com", "kali.org", "kbs.co.kr", "kde.org", "kew.org", "key.com", "kfc.com",
    "kia.com", "kpmg.com", "kpn.com", "kt.com", "lee.com", "lego.com", "lg.com", "lidl.com", "line.me",
    "ltn.com.tw", "lush.com", "mail.ru", "mhi.com", "mic.com", "mix.com", "mlb.com", "moma.org", "msc.com",
    "msi.com", "mtr.com.hk", "mtv.com", "nab.com.au", "nate.com", "nba.com", "nbc.com", "ndtv.com", "nec.com",
    "nfl.com", "nhk.or.jp", "nhl.com", "nifty.com", "nio.com", "nos.nl", "npr.org", "nra.org", "nrk.no", "ntt.com",
    "nyse.com", "nyt.com", "o2.co.uk", "ocn.ne.jp", "oecd.org", "ok.ru", "orf.at", "ovh.com", "pbs.org",
    "pccw.com", "pg.com", "pge.com", "php.net", "pmi.org", "pnc.com", "ppg.com", "pts.org.tw", "puma.com",
    "pwc.com", "qt.io", "qvc.com", "rai.it", "rbc.com", "rbi.org.in", "rbs.com", "rei.com", "rfi.fr", "rt.com",
    "rte.ie", "sap.com", "sas.com", "sbb.ch", "sbi.co.in", "sbs.co.kr", "sbs.com.au", "sc.com", "se.com",
    "seat.com", "sfr.fr", "shell.com", "sho.com", "sky.com", "sncf.com", "soa.org", "sony.com", "suse.com",
    "svt.se", "swr.de", "tcl.com", "tdk.com", "ted.com", "tf1.fr", "ti.com", "tmz.com", "tnt.com", "tui.com",
    "tvb.com", "tvbs.com.tw", "uber.com", "ubs.com", "udn.com", "uefa.com", "uhc.com", "un.org", "ups.com",
    "usaa.com", "usps.com", "vice.com", "vim.org", "visa.com", "vk.com", "vogue.com", "volvo.com", "vox.com",
    "vtb.ru", "vw.com", "wix.com", "wpp.com", "wto.org", "wwe.com", "wwf.org", "xe.com", "yelp.com", "yle.fi",
    "zara.com", "zdf.de", "zola.com", "zoll.com", "zoom.us",
    // Chinese: companies, banks, media and services
    "115.com", "12315.cn", "139.com", "17173.com", "178.com", "1905.com", "2144.cn", "21cn.com", "265.com",
    "3158.cn", "3366.com", "360doc.com", "36kr.com", "3dmgame.com", "500.com", "51.com", "51.la", "5173.com",
    "52pk.com", "56.com", "5i5j.com", "6.cn", "766.com", "81.cn", "91.com", "95516.com", "99.com", "99bill.com",
    "9game.cn", "acfun.cn", "adbc.com.cn", "bankcomm.com", "bitauto.com", "bjd.com.cn", "bjnews.com.cn",
    "bjrcb.com", "bjx.com.cn", "btime.com", "cae.cn", "caixin.com", "cdb.com.cn", "ce.cn", "cebbank.com", "cfi.cn",
    "cgb.cn", "cgn.com.cn", "che168.com", "chinadaily.com.cn", "chinanews.com", "chinaums.com", "cibn.com",
    "cicc.com", "citic.com", "citicbank.com", "cjn.cn", "cmschina.com", "cnpc.com.cn", "cnstock.com", "cntv.cn",
    "cnnp.com.cn", "cofco.com", "cpic.com.cn", "cqnews.net", "cqrcb.com", "crc.com.cn", "cri.cn", "cs.com.cn", "csc108.com",
    "csg.cn", "ctg.com.cn", "cyol.com", "dangdang.com", "didiglobal.com", "dji.com", "dm5.com", "duowan.com",
    "eastday.com", "ems.com.cn", "eol.cn", "faw.com.cn", "gaokao.cn", "gf.com.cn", "gome.com.cn", "gtja.com", "gwm.com.cn",
    "guazi.com", "hc360.com", "hinews.cn", "hkbea.com", "hkex.com.hk", "htsc.com.cn", "hua.com", "huazhu.com",
    "hunantv.com", "hundsun.com", "hxb.com.cn", "hzbank.com.cn", "imooc.com", "jiemian.com", "jinjiang.com",
    "jj.cn", "jrj.com.cn", "jsbchina.cn", "jstv.com", "jumei.com", "kaola.com", "koubei.com", "ku6.com",
    "lakala.com", "le.com", "leju.com", "lianjia.com", "lofter.com", "lu.com", "lvmama.com", "mafengwo.cn",
    "mei.com", "mia.com", "mobike.com", "nbcb.com.cn", "ncss.cn", "news.cn", "oeeee.com", "oppo.com", "p5w.net",
    "pcauto.com.cn", "people.com.cn", "picc.com.cn", "pps.tv", "qianlong.com", "rednet.cn", "renrenche.com",
    "sac.net.cn", "sdo.com", "sgcc.com.cn", "sinopec.com", "smzdm.com", "southcn.com", "srcb.com", "stcn.com",
    "sto.cn", "sznews.com", "tgbus.com", "tom.com", "uc.cn", "ucloud.cn", "unionpay.com", "vivo.com",
    "vivo.com.cn", "wanfangdata.com.cn", "weiphone.com", "wps.com", "xcar.com.cn", "xinhuanet.com", "xiu.com",
    "xmnn.cn", "xueqiu.com", "xuexi.cn", "xxsy.net", "ycwb.com", "yeepay.com", "yhd.com", "ymatou.com",
    "yto.net.cn", "yy.com", "zhanqi.tv", "zhcw.com", "zjstv.com", "zte.com.cn", "zto.com",
};

// Main labels without a suffix, unlike the domain lists above. By the matcher's rules such a name
// counts only when a digit or foreign letter stands in for a letter, or when the whole domain sits
// inside another: "app1e.com" still counts, while "apples.com" is just another word. Adding a name
// therefore gives up the slip and joined-word checks for it. Some names, such as "docker" and
// "gitlab", also have a row in the owned table; the two lists answer different questions.
constexpr string_view words[] = {
    "amap", "apache", "apple", "archive", "autohome", "baihe", "blogger", "canon", "cctv", "china",
    "dahe", "damai", "dianping", "discord", "docker", "fang", "huanqiu", "intel", "kernel", "medium", "mogu",
    "people", "python", "qidian", "renren", "telegram", "thepaper", "toutiao", "tudou", "twitch", "weather",
    "youth", "zhaopin", "gnu", "ubuntu", "debian", "gitlab", "w3", "vip", "fun", "mop", "ly",
};

// Words that turn a listed name into a lure: "icbc" plus "login" or "online". Short names count as
// joined only with words the matcher knows, so a word missing here goes unnoticed beside them.
// Longer forms have their own entries, as with "account" and "accounts". Before adding a word,
// check whether a listed owner really uses it with its name, as in "jdpay.com", and list that
// domain as owned.
constexpr string_view baits[] = {
    "login", "logon", "signin", "signon", "sign", "secure", "security", "verify", "verification", "account",
    "accounts", "update", "support", "service", "services", "help", "helpdesk", "online", "bank", "ebank",
    "ebanking", "banking", "netbank", "mbank", "pay", "payment", "payments", "wallet", "card", "credit",
    "mail", "email", "webmail", "id", "auth", "safe", "safety", "check", "confirm", "alert", "notice",
    "center", "centre", "official", "customer", "kefu", "my", "web", "app", "user", "member", "vip", "cn",
    "gov", "refund", "reward", "prize", "pwd", "password", "recover", "unlock", "bill", "billing",
};

// Registration under these is for vetted institutions only: no forger gets a name there.
constexpr string_view vetted[] = {
    "edu", "gov", "mil", "int", "edu.cn", "gov.cn", "ac.cn", "mil.cn", "ac.uk", "gov.uk", "ac.jp", "go.jp",
    "edu.hk", "gov.hk", "edu.tw", "gov.tw", "edu.au", "gov.au", "gc.ca", "gouv.fr", "ac.kr", "go.kr",
};

// Suffixes open to anyone, where slips of short names are worth reporting: "ccbb.com" falls under
// one, while "de" is not listed. Compound suffixes are given in full, so "com.cn" does not follow
// from "cn". "cm" is "com" less a letter, and "cn.com" is "com.cn" turned round. None of these is
// also in the vetted list, and an entry in both would contradict itself. "vip", "online" and "app"
// are bait words too, but there they are part of a name and here they follow it.
constexpr string_view generic[] = {
    "app", "asia", "biz", "cc", "club", "cn", "co", "com", "com.cn", "fun", "icu", "info", "io", "ink",
    "link", "live", "ltd", "me", "mobi", "net", "net.cn", "online", "org", "org.cn", "pro", "shop", "site",
    "store", "top", "tv", "vip", "wang", "win", "work", "xyz", "cm", "co.com", "cn.com", "ws", "la",
};
// clang-format on

} // namespace

// Like the functions below, returns a view of an array fixed at compile time. The span stays valid
// for the whole run, can be read even while other globals are being set up, and owns nothing the
// caller has to free.
std::span<const OwnedDomains> owned_domains() { return owned; }
std::span<const std::string_view> known_neighbours() { return neighbours; }
std::span<const std::string_view> common_words() { return words; }
// Overlaps with the neighbours: "citi.com" and "cibc.com" are in both lists. A caller that merges
// the two has to put up with repeats, as a set does.
std::span<const std::string_view> known_short_sites() { return short_sites; }
// Holds top-level entries such as "edu" beside compound ones such as "edu.cn". A country's own
// suffix, such as "uk", must stay out, because open registrations like "co.uk" fall under it too.
std::span<const std::string_view> vetted_suffixes() { return vetted; }
std::span<const std::string_view> bait_words() { return baits; }
std::span<const std::string_view> generic_suffixes() { return generic; }

} // namespace zeph::siteinfo
