#include "siteinfo/lookalike.h"

#include "siteinfo/lookalike_host.h"

#include <algorithm>

namespace zeph::siteinfo {

namespace {

// Listed names that are also everyday words or other owners' names: a slip or a joined word
// on them names someone else far more often than it forges the listed site.
constexpr std::string_view common_words[] = {
    "amap",
    "apache",
    "apple",
    "archive",
    "autohome",
    "baihe",
    "bing",
    "blogger",
    "canon",
    "cctv",
    "china",
    "dahe",
    "damai",
    "dianping",
    "discord",
    "docker",
    "fang",
    "huanqiu",
    "intel",
    "kernel",
    "medium",
    "mogu",
    "people",
    "python",
    "qidian",
    "renren",
    "telegram",
    "thepaper",
    "toutiao",
    "tudou",
    "twitch",
    "weather",
    "youth",
    "zhaopin",
};

// Well-known sites of other owners that sit one slip away from a listed name.
constexpr std::string_view known_neighbours[] = {
    "citibank.com", // beside citicbank.com
};

// A slip under one of these reads as the same site to a user; a slip under a country's own
// domain ("sogo.com.tw") is more often a local business of that name.
constexpr std::string_view generic_suffixes[] = {
    "app",
    "asia",
    "biz",
    "cc",
    "club",
    "cn",
    "co",
    "com",
    "com.cn",
    "fun",
    "icu",
    "info",
    "io",
    "ink",
    "link",
    "live",
    "ltd",
    "me",
    "mobi",
    "net",
    "net.cn",
    "online",
    "org",
    "org.cn",
    "pro",
    "shop",
    "site",
    "store",
    "top",
    "tv",
    "vip",
    "wang",
    "win",
    "work",
    "xyz",
};

constexpr size_t shortest_distinctive = 4;
constexpr size_t shortest_for_slips = 5;
constexpr size_t shortest_for_removal = 6;

template <size_t N> bool among(const std::string_view (&list)[N], std::string_view word)
{
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    while (true) {
        size_t at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

std::string join(std::span<const std::string> parts, char separator)
{
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty())
            joined += separator;
        joined += part;
    }
    return joined;
}

std::string_view address_host_part(std::string_view address)
{
    if (size_t scheme = address.find("://"); scheme != std::string_view::npos)
        address.remove_prefix(scheme + 3);
    return address.substr(0, address.find('/'));
}

// The host a row stands for: its fragment without scheme, leading dot or trailing slash; a
// fragment without a dot is a brand word, and the row's favicon host tells its domain.
std::string row_host(const NameplateRow& row)
{
    std::string_view host = address_host_part(row.fragment);
    if (host.starts_with("."))
        host.remove_prefix(1);
    if (host.find('.') == std::string_view::npos)
        host = address_host_part(row.favicon);
    return std::string(host);
}

// `typed` is `genuine` with one character inserted, removed or two neighbours swapped, the
// first character untouched: users read a name's start and skim its middle.
bool one_slip_apart(std::string_view typed, std::string_view genuine, bool allow_removal)
{
    if (typed.empty() || genuine.empty() || typed.front() != genuine.front() || typed == genuine)
        return false;
    const size_t common
        = std::mismatch(typed.begin(), typed.end(), genuine.begin(), genuine.end()).first - typed.begin();
    if (typed.size() == genuine.size() + 1)
        return typed.substr(common + 1) == genuine.substr(common);
    if (allow_removal && typed.size() + 1 == genuine.size())
        return typed.substr(common) == genuine.substr(common + 1);
    if (typed.size() == genuine.size() && common + 1 < typed.size())
        return typed[common] == genuine[common + 1] && typed[common + 1] == genuine[common]
            && typed.substr(common + 2) == genuine.substr(common + 2);
    return false;
}

} // namespace

struct LookalikeMatcher::Candidate {
    std::vector<HostLabel> labels;
    size_t main = 0; // index of the main label: the one before the public suffix
    std::string suffix; // joined

    const HostLabel& name() const { return labels[main]; }
};

std::string Imitation::site_name() const
{
    std::string name(row ? row->name : std::string_view());
    // Two-character names carry a space for the nameplate's sake only.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        std::erase(name, ' ');
    if (name.find_first_not_of(' ') == std::string::npos)
        return genuine_domain;
    return name;
}

LookalikeMatcher::LookalikeMatcher(std::span<const NameplateRow> table, const PublicSuffixList& suffixes)
    : m_suffixes(suffixes)
{
    for (const NameplateRow& row : table) {
        const std::string host = row_host(row);
        std::vector<std::string> labels = split(host, '.');
        const size_t suffix = m_suffixes.suffix_labels(labels);
        const bool only_suffix = suffix >= labels.size();
        if (!only_suffix)
            labels.erase(labels.begin(), labels.end() - static_cast<std::ptrdiff_t>(suffix + 1));
        const std::string domain = join(labels, '.');

        auto known
            = std::find_if(m_sites.begin(), m_sites.end(), [&](const Site& s) { return s.domain == domain; });
        if (known != m_sites.end()) {
            // The row for the domain itself names it best ("qq.com" rather than a channel of it).
            if (host == domain || host == "www." + domain)
                known->row = &row;
            continue;
        }
        Site site { &row, domain, labels, {}, {}, false, 0 };
        if (!only_suffix) {
            const std::string& name = labels.front();
            site.name_skeleton = skeleton(name);
            site.suffix = domain.substr(name.size() + 1);
            site.name_length = name.size();
            site.distinctive = name.size() >= shortest_distinctive && !among(common_words, name);
        }
        m_deepest_genuine = std::max(m_deepest_genuine, labels.size());
        m_genuine.insert(domain);
        m_by_first_label[labels.front()].push_back(m_sites.size());
        if (!only_suffix)
            m_by_skeleton[site.name_skeleton].push_back(m_sites.size());
        m_sites.push_back(std::move(site));
    }
}

std::optional<Imitation> LookalikeMatcher::find(std::string_view host) const
{
    std::optional<ReadHost> read = read_host(host);
    if (!read)
        return std::nullopt;
    Candidate candidate { std::move(read->labels), 0, {} };
    std::vector<std::string> texts;
    texts.reserve(candidate.labels.size());
    for (const HostLabel& label : candidate.labels)
        texts.push_back(label.text);

    for (size_t count = 1; count <= std::min(texts.size(), m_deepest_genuine); ++count) {
        if (m_genuine.contains(join(std::span(texts).last(count), '.')))
            return std::nullopt;
    }
    const size_t suffix = m_suffixes.suffix_labels(texts);
    if (suffix >= texts.size())
        return std::nullopt; // a public suffix itself: nobody's site
    candidate.main = texts.size() - suffix - 1;
    candidate.suffix = join(std::span(texts).last(suffix), '.');

    if (const Site* site = domain_inside(candidate))
        return describe(*site, ImitationKind::DomainInside);
    if (const Site* site = looks_alike(candidate))
        return describe(*site, ImitationKind::LooksAlike);
    if (const Site* site = typing_slip(candidate))
        return describe(*site, ImitationKind::TypingSlip);
    if (const Site* site = joined_word(candidate))
        return describe(*site, ImitationKind::JoinedWord);
    if (const Site* site = name_as_label(candidate))
        return describe(*site, ImitationKind::NameAsLabel);
    return std::nullopt;
}

// "www.icbc.com.cn.example.net": the genuine labels in a row, ending at or before the main
// label, so that the host's own suffix ("ke.com.au") never completes a listed domain.
const LookalikeMatcher::Site* LookalikeMatcher::domain_inside(const Candidate& candidate) const
{
    for (size_t start = 0; start <= candidate.main; ++start) {
        auto found = m_by_first_label.find(candidate.labels[start].text);
        if (found == m_by_first_label.end())
            continue;
        for (size_t index : found->second) {
            const Site& site = m_sites[index];
            const size_t end = start + site.labels.size();
            if (end > candidate.main + 1)
                continue;
            bool same = true;
            for (size_t k = 0; same && k < site.labels.size(); ++k)
                same = candidate.labels[start + k].text == site.labels[k];
            if (same)
                return &site;
        }
    }
    return nullptr;
}

const LookalikeMatcher::Site* LookalikeMatcher::looks_alike(const Candidate& candidate) const
{
    const HostLabel& name = candidate.name();
    auto found = m_by_skeleton.find(name.skeleton);
    if (found == m_by_skeleton.end())
        return nullptr;
    std::vector<size_t> sites;
    for (size_t index : found->second) {
        const Site& site = m_sites[index];
        if (name.text == site.labels.front())
            return nullptr; // the listed name itself under another suffix: its owner's, or nobody's
        // A short name or a word counts only when a digit or a foreign letter stands in.
        if (site.distinctive || !name.plain_letters)
            sites.push_back(index);
    }
    return pick(sites, candidate.suffix);
}

const LookalikeMatcher::Site* LookalikeMatcher::typing_slip(const Candidate& candidate) const
{
    const bool generic = among(generic_suffixes, candidate.suffix);
    const std::string domain = candidate.name().text + "." + candidate.suffix;
    if (among(known_neighbours, domain))
        return nullptr;
    const std::string& typed = candidate.name().skeleton;
    std::vector<size_t> sites;
    for (size_t index = 0; index < m_sites.size(); ++index) {
        const Site& site = m_sites[index];
        if (!site.distinctive || site.name_length < shortest_for_slips
            || (!generic && site.suffix != candidate.suffix))
            continue;
        if (typed.size() + 1 < site.name_skeleton.size() || typed.size() > site.name_skeleton.size() + 1)
            continue;
        if (one_slip_apart(typed, site.name_skeleton, site.name_length >= shortest_for_removal))
            sites.push_back(index);
    }
    return pick(sites, candidate.suffix);
}

// The listed name as one or more whole hyphen-separated words of a label.
static std::vector<size_t> named_words(const HostLabel& label,
    const std::unordered_map<std::string, std::vector<size_t>>& by_skeleton, bool whole_label_counts)
{
    std::vector<size_t> sites;
    const std::vector<std::string> words = split(label.skeleton, '-');
    if (words.size() < 2 && !whole_label_counts)
        return sites;
    // Two words at most: "sf-express" is the longest listed name in words.
    for (size_t start = 0; start < words.size(); ++start) {
        for (size_t count = 1; count <= 2 && start + count <= words.size(); ++count) {
            if (count == words.size() && !whole_label_counts)
                continue;
            auto found = by_skeleton.find(join(std::span(words).subspan(start, count), '-'));
            if (found != by_skeleton.end())
                sites.insert(sites.end(), found->second.begin(), found->second.end());
        }
    }
    return sites;
}

const LookalikeMatcher::Site* LookalikeMatcher::joined_word(const Candidate& candidate) const
{
    std::vector<size_t> sites = named_words(candidate.name(), m_by_skeleton, false);
    std::erase_if(sites, [&](size_t index) { return !m_sites[index].distinctive; });
    return pick(sites, candidate.suffix);
}

const LookalikeMatcher::Site* LookalikeMatcher::name_as_label(const Candidate& candidate) const
{
    for (size_t i = 0; i < candidate.main; ++i) {
        std::vector<size_t> sites = named_words(candidate.labels[i], m_by_skeleton, true);
        std::erase_if(sites, [&](size_t index) { return !m_sites[index].distinctive; });
        if (const Site* site = pick(sites, candidate.suffix))
            return site;
    }
    return nullptr;
}

const LookalikeMatcher::Site* LookalikeMatcher::pick(
    const std::vector<size_t>& sites, std::string_view suffix) const
{
    for (size_t index : sites) {
        if (m_sites[index].suffix == suffix)
            return &m_sites[index];
    }
    return sites.empty() ? nullptr : &m_sites[sites.front()];
}

Imitation LookalikeMatcher::describe(const Site& site, ImitationKind kind) const
{
    return Imitation { site.row, site.domain,
        "https://" + std::string(address_host_part(site.row->favicon)) + "/", kind };
}

std::vector<std::string> LookalikeMatcher::genuine_domains() const
{
    std::vector<std::string> domains;
    for (const Site& site : m_sites)
        domains.push_back(site.domain);
    return domains;
}

const LookalikeMatcher& lookalike_matcher()
{
    static const LookalikeMatcher matcher(nameplate_table(), system_public_suffixes());
    return matcher;
}

} // namespace zeph::siteinfo
