#!/usr/bin/env python3
"""Writes forgeries.txt: hosts and addresses that pass themselves off as listed sites, one a line
with the registrable domain they imitate. Made by rule from the forms phishing takes, never by
asking the matcher, so that the rate measured on them is a fair one. Run it again after a change:
    python3 tests/unit/lookalike/make_forgeries.py > tests/unit/lookalike/forgeries.txt
"""
import random

rng = random.Random(19)

# Listed sites this table forges: registrable domain, main label, suffix.
LONG = ["baidu.com", "taobao.com", "alipay.com", "tmall.com", "paypal.com", "google.com", "amazon.com",
        "microsoft.com", "facebook.com", "twitter.com", "netflix.com", "linkedin.com", "instagram.com",
        "dropbox.com", "github.com", "youtube.com", "bilibili.com", "pinduoduo.com", "suning.com",
        "dangdang.com", "xiaohongshu.com", "douyin.com", "kuaishou.com", "meituan.com", "ctrip.com",
        "qunar.com", "bankcomm.com", "cmbchina.com", "abchina.com", "citicbank.com", "cebbank.com",
        "pingan.com", "chinalife.com.cn", "chinapost.com.cn", "sf-express.com", "12306.cn", "csair.com",
        "airchina.com.cn", "ceair.com", "aliyun.com", "huaweicloud.com", "weibo.com", "sohu.com",
        "zhihu.com", "douban.com", "iqiyi.com", "youku.com", "steampowered.com", "yahoo.com", "spotify.com",
        "whatsapp.com", "wikipedia.org", "stackoverflow.com", "cloudflare.com", "tianyancha.com",
        "eastmoney.com", "10086.cn", "10010.com", "lianjia.com", "anjuke.com", "dianping.com"]
SHORT = ["icbc.com.cn", "ccb.com", "boc.cn", "psbc.com", "spdb.com.cn", "cmbc.com.cn", "cib.com.cn",
         "jd.com", "qq.com", "163.com", "126.com", "mi.com", "189.cn", "ebay.com", "bing.com", "cnn.com",
         "bbc.com", "wsj.com", "vmall.com", "ifeng.com", "csdn.net", "58.com", "1688.com", "hupu.com"]
MORE_SHORT = ["so.com", "ke.com", "sina.com.cn", "sohu.com", "360.cn", "17k.com", "wps.cn", "xdf.cn",
              "imdb.com", "huya.com", "cnki.net", "zol.com.cn", "sse.com.cn", "2345.com", "4399.com"]

# Letters and what from other scripts reads the same.
SCRIPTS = {
    "Cyrillic": {"a": "а", "e": "е", "o": "о", "p": "р", "c": "с", "y": "у", "x": "х", "i": "і", "j": "ј",
                 "s": "ѕ", "h": "һ", "d": "ԁ", "q": "ԛ", "w": "ԝ"},
    "Greek": {"o": "ο", "a": "α", "i": "ι", "k": "κ", "v": "ν", "p": "ρ", "u": "υ", "n": "η"},
    "Armenian": {"o": "օ", "u": "ս", "h": "հ", "n": "ո", "q": "զ", "g": "ց"},
    "Lisu": {"a": "ꓮ", "b": "ꓐ", "c": "ꓚ", "d": "ꓓ", "e": "ꓰ", "g": "ꓖ", "h": "ꓧ", "i": "ꓲ", "l": "ꓡ",
             "m": "ꓟ", "n": "ꓠ", "o": "ꓳ", "p": "ꓑ", "r": "ꓣ", "s": "ꓢ", "t": "ꓔ", "u": "ꓴ", "w": "ꓪ",
             "y": "ꓬ"},
    "Cherokee": {"a": "Ꭺ", "c": "Ꮯ", "e": "Ꭼ", "h": "Ꮋ", "k": "Ꮶ", "m": "Ꮇ", "p": "Ꮲ", "s": "Ꮪ",
                 "w": "Ꮃ", "j": "Ꭻ", "t": "Ꭲ", "b": "Ᏼ"},
    "Coptic": {"o": "ⲟ", "p": "ⲣ", "r": "ⲅ", "n": "ⲛ"},
    "small capitals": {"a": "ᴀ", "b": "ʙ", "c": "ᴄ", "d": "ᴅ", "e": "ᴇ", "g": "ɢ", "h": "ʜ", "i": "ɪ",
                       "j": "ᴊ", "k": "ᴋ", "l": "ʟ", "m": "ᴍ", "n": "ɴ", "o": "ᴏ", "p": "ᴘ", "r": "ʀ",
                       "s": "ꜱ", "t": "ᴛ", "u": "ᴜ", "v": "ᴠ", "w": "ᴡ", "y": "ʏ", "z": "ᴢ"},
    "Latin letter forms": {"a": "ɑ", "g": "ɡ", "i": "ı", "j": "ȷ", "o": "ø", "u": "ü", "e": "é", "c": "ç",
                           "n": "ñ", "l": "ł", "d": "đ"},
}
DIGITS = {"o": "0", "l": "1", "i": "1", "e": "3", "a": "4", "s": "5", "b": "8", "g": "9"}
BAITS = ["login", "secure", "verify", "account", "online", "bank", "ebank", "pay", "service", "support",
         "mail", "help", "update", "safe", "cn", "vip"]
FORGER_SUFFIXES = ["com", "net", "cn", "top", "xyz", "vip", "cc", "info", "online", "site", "com.cn"]


def split(domain):
    name, _, suffix = domain.partition(".")
    return name, suffix


def ace(host):
    return ".".join("xn--" + label.encode("punycode").decode() if any(ord(c) > 127 for c in label) else label
                    for label in host.split("."))


rows = []


def add(host, genuine, kind):
    rows.append((host, genuine, kind))


def homographs():
    for script, letters in SCRIPTS.items():
        count = 0
        for domain in rng.sample(LONG + SHORT, len(LONG + SHORT)):
            name, suffix = split(domain)
            spots = [i for i, c in enumerate(name) if c in letters]
            if not spots:
                continue
            chosen = rng.sample(spots, min(len(spots), rng.choice([1, 1, 2])))
            forged = "".join(letters[c] if i in chosen else c for i, c in enumerate(name))
            host = forged + "." + suffix
            add(host if count % 2 == 0 else ace(host), domain, "homograph " + script)
            count += 1
            if count == 12:
                break


def digits_for_letters():
    for domain in rng.sample(LONG, 30):
        name, suffix = split(domain)
        spots = [i for i, c in enumerate(name) if c in DIGITS]
        if spots:
            i = rng.choice(spots)
            add(name[:i] + DIGITS[name[i]] + name[i + 1:] + "." + suffix, domain, "digit for letter")
    for domain in ["microsoft.com", "amazon.com", "meituan.com", "taobao.com", "weibo.com", "twitter.com",
                   "whatsapp.com", "cmbchina.com", "xiaohongshu.com", "douyin.com"]:
        name, suffix = split(domain)
        if "m" in name:
            add(name.replace("m", "rn", 1) + "." + suffix, domain, "rn for m")
        if "w" in name:
            add(name.replace("w", "vv", 1) + "." + suffix, domain, "vv for w")


def slips(names, kind, per_name):
    for domain in names:
        name, suffix = split(domain)
        made = set()
        tries = 0
        while len(made) < per_name and tries < 50:
            tries += 1
            how = rng.choice(["insert", "double", "remove", "swap"])
            i = rng.randrange(1, len(name)) if len(name) > 1 else 1
            if how == "insert":
                forged = name[:i] + rng.choice("abcdefghijklmnopqrstuvwxyz") + name[i:]
            elif how == "double":
                forged = name[:i] + name[i - 1] + name[i:]
            elif how == "remove":
                if len(name) < 3:
                    continue
                forged = name[:i] + name[i + 1:]
            else:
                j = rng.randrange(0, len(name) - 1) if len(name) <= 4 else rng.randrange(1, len(name) - 1)
                forged = name[:j] + name[j + 1] + name[j] + name[j + 2:]
            if forged == name or "-" in (forged[0], forged[-1]) or "--" in forged:
                continue
            forged_suffix = suffix if rng.random() < 0.6 else rng.choice(["com", "cn", "net", "top"])
            made.add(forged + "." + forged_suffix)
        for host in sorted(made):
            add(host, domain, kind)


def short_names_every_way():
    """Each short name slipped once in each way, and with a banking or login word, under the
    suffixes forgers buy."""
    letters = "abcdefghijklmnopqrstuvwxyz"
    for domain in SHORT + MORE_SHORT:
        name, _ = split(domain)
        i = rng.randrange(1, len(name) + 1)
        ways = {
            "inserted": name[:i] + rng.choice(letters if name.isalpha() else "0123456789") + name[i:],
            "doubled": name + name[-1],
            "swapped": name[0] + name[2] + name[1] + name[3:] if len(name) > 2 else name[1] + name[0],
        }
        if len(name) >= 3:
            j = rng.randrange(1, len(name))
            ways["removed"] = name[:j] + name[j + 1:]
        for way, forged in ways.items():
            if forged != name:
                add(forged + "." + rng.choice(FORGER_SUFFIXES), domain, "short name, letter " + way)
        word = rng.choice(["bank", "ebank", "login", "pay", "mail", "online", "secure", "account"])
        add(f"{name}-{word}.{rng.choice(FORGER_SUFFIXES)}", domain, "short name, hyphenated word")
        add(f"{name}{word}.{rng.choice(FORGER_SUFFIXES)}", domain, "short name, joined word")


def beside_m_and_w():
    for domain, forged in [("microsoft.com", "imcrosoft.com"), ("amazon.com", "aamzon.com"),
                           ("amazon.com", "amaozn.com"), ("meituan.com", "emituan.com"),
                           ("weibo.com", "wiebo.com"), ("whatsapp.com", "hwatsapp.com"),
                           ("twitter.com", "tiwtter.com"), ("cmbchina.com", "cbmchina.com"),
                           ("steampowered.com", "steampoewred.com"), ("douyin.com", "doyuin.com"),
                           ("xiaohongshu.com", "xiaohognshu.com"), ("microsoft.com", "micrsoft.com")]:
        add(forged, domain, "slip beside m or w")


def joined_words():
    for domain in rng.sample(LONG, 25):
        name, suffix = split(domain)
        bait = rng.choice(BAITS)
        form = rng.choice(["{n}-{b}", "{b}-{n}", "{n}-{b}-cn", "{n}{b}"])
        add(form.format(n=name, b=bait) + "." + rng.choice(FORGER_SUFFIXES), domain, "joined word")
    for domain in SHORT:
        name, suffix = split(domain)
        for form in rng.sample(["{n}-{b}", "{b}-{n}", "{n}{b}", "{b}{n}"], 2):
            bait = rng.choice(["login", "ebank", "bank", "online", "mail", "secure", "pay", "verify", "kefu"])
            add(form.format(n=name, b=bait) + "." + rng.choice(FORGER_SUFFIXES), domain, "joined word, short")


def suffix_slips():
    fixed = [("icbc.com.co", "icbc.com.cn"), ("icbc.com.cm", "icbc.com.cn"), ("taobao.cm", "taobao.com"),
             ("paypal.co", "paypal.com"), ("icbc.cn.com", "icbc.com.cn"), ("mail.qq.com.cn", "qq.com"),
             ("www.alipay.cm", "alipay.com"), ("alipay.om", "alipay.com"), ("www.jd.cm", "jd.com"),
             ("ccb.co", "ccb.com"), ("www.boc.com.cn", "boc.cn"), ("spdb.com.co", "spdb.com.cn"),
             ("pingan.co", "pingan.com"), ("cmbchina.cm", "cmbchina.com"), ("www.12306.com.cn", "12306.cn"),
             ("chinalife.cn.com", "chinalife.com.cn"), ("facebook.cm", "facebook.com"),
             ("netflix.co", "netflix.com"), ("login.microsoft.com.cn", "microsoft.com"),
             ("abchina.om", "abchina.com"), ("bankcomm.co", "bankcomm.com"), ("www.ctrip.cm", "ctrip.com"),
             ("psbc.co", "psbc.com"), ("steampowered.co", "steampowered.com"),
             ("github.co", "github.com"), ("www.tmall.cm", "tmall.com"), ("sf-express.co", "sf-express.com"),
             ("cebbank.com.cn", "cebbank.com"), ("citicbank.cm", "citicbank.com"),
             ("airchina.cn.com", "airchina.com.cn"), ("cib.com.co", "cib.com.cn"), ("cmbc.cn.com", "cmbc.com.cn"),
             ("dropbox.co", "dropbox.com"), ("linkedin.cm", "linkedin.com"), ("suning.co", "suning.com"),
             ("pinduoduo.cm", "pinduoduo.com"), ("meituan.co", "meituan.com"), ("qunar.cm", "qunar.com"),
             ("10010.co", "10010.com"), ("www.weibo.cm", "weibo.com")]
    for host, genuine in fixed:
        add(host, genuine, "suffix slip")


def domain_inside():
    tails = ["example.net", "secure-check.top", "verify.xyz", "cn-login.com", "account-center.info",
             "safe.link", "user.online"]
    for domain in rng.sample(LONG + SHORT, 30):
        sub = rng.choice(["www.", "login.", "", "m.", "mail."])
        add(sub + domain + "." + rng.choice(tails), domain, "domain inside")
    for domain in ["paypal.com", "icbc.com.cn", "taobao.com", "alipay.com", "jd.com"]:
        add("www." + domain + "-secure.info", domain, "domain inside, joined")


def addresses():
    done = list(rows)
    picks = rng.sample([r for r in done if "xn--" not in r[0]], 30)
    for i, (host, genuine, kind) in enumerate(picks):
        form = i % 5
        if form == 0:
            add(f"http://{host}:8080/login", genuine, "address with port")
        elif form == 1:
            add(f"https://user:secret@{host}/", genuine, "address with user information")
        elif form == 2:
            add(f"https://{host.upper()}/account?next=/", genuine, "address in capitals")
        elif form == 3:
            add(f"https://www.{genuine}@{host}/", genuine, "genuine domain as user information")
        else:
            add(f"http://{host}./index.html", genuine, "address with final dot")
    for genuine in ["icbc.com.cn", "paypal.com", "alipay.com", "taobao.com", "ccb.com", "qq.com", "jd.com",
                    "google.com", "microsoft.com", "boc.cn"]:
        add(f"https://www.{genuine}@203.0.113.9.example-host.net/", genuine, "genuine domain as user information")
    for host, genuine in [("ｔａ０ｂａｏ．com", "taobao.com"), ("ｐａｙｐａ１。com", "paypal.com"),
                          ("ｉｃｂｃ－ｌｏｇｉｎ．ｃｏｍ", "icbc.com.cn"), ("ＢＡＩＤＶＵ．ＣＯＭ", "baidu.com")]:
        add(host, genuine, "full-width forms")


homographs()
digits_for_letters()
slips(LONG, "slip of a long name", 3)
slips(SHORT, "slip of a short name", 3)
short_names_every_way()
beside_m_and_w()
joined_words()
suffix_slips()
domain_inside()
addresses()

print("# Hosts and addresses that imitate a listed site: host or address, the registrable domain")
print("# it imitates, and what kind of forgery it is. Made by make_forgeries.py; edit that, not this.")
seen = set()
for host, genuine, kind in rows:
    if host in seen:
        continue
    seen.add(host)
    print(f"{host}\t{genuine}\t{kind}")
