#include "siteinfo/lookalike.h"

#include "siteinfo/lookalike_data.h"
#include "siteinfo/lookalike_host.h"

#include <unicode/utf8.h>

#include <algorithm>

namespace zeph::siteinfo {

namespace {

constexpr size_t longest_short_name = 4;
constexpr size_t shortest_name = 2;

bool among(std::span<const std::string_view> list, std::string_view word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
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

enum class Slip { None, Inserted, Doubled, Removed, Swapped };

// How `typed` is `genuine` with one character inserted, doubled, removed or two neighbours
// swapped. The first character stays, as users read a name's start and skim its middle; only
// swapping the first two keeps the start's look.
Slip slip_between(std::string_view typed, std::string_view genuine)
{
    if (typed.empty() || genuine.empty() || typed == genuine)
        return Slip::None;
    const size_t common
        = std::mismatch(typed.begin(), typed.end(), genuine.begin(), genuine.end()).first - typed.begin();
    if (typed.size() == genuine.size() && common + 1 < typed.size())
        return typed[common] == genuine[common + 1] && typed[common + 1] == genuine[common]
                && typed.substr(common + 2) == genuine.substr(common + 2)
            ? Slip::Swapped
            : Slip::None;
    if (common == 0)
        return Slip::None;
    if (typed.size() == genuine.size() + 1 && typed.substr(common + 1) == genuine.substr(common))
        return typed[common] == typed[common - 1] ? Slip::Doubled : Slip::Inserted;
    if (typed.size() + 1 == genuine.size() && typed.substr(common) == genuine.substr(common + 1))
        return Slip::Removed;
    return Slip::None;
}

// Slips of a distinctive name. A removal from a name of five letters leaves a four-letter
// word that too often is someone's own.
bool long_name_slip(std::string_view typed, std::string_view genuine)
{
    const Slip slip = slip_between(typed, genuine);
    return slip != Slip::None && (slip != Slip::Removed || genuine.size() >= 6);
}

// Slips of a name of two to four letters: every one counts, as the real sites such a slip also
// spells were let through before (known_short_sites()).
bool short_name_slip(std::string_view typed, std::string_view genuine)
{
    return slip_between(typed, genuine) != Slip::None;
}

// One letter of `genuine` written as a digit ("steampow3red").
bool digit_for_letter(std::string_view typed, std::string_view genuine)
{
    if (typed.size() != genuine.size())
        return false;
    size_t differences = 0;
    for (size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == genuine[i])
            continue;
        if (++differences > 1 || typed[i] < '0' || typed[i] > '9' || genuine[i] < 'a' || genuine[i] > 'z')
            return false;
    }
    return differences == 1;
}

std::u32string code_points(std::string_view text)
{
    std::u32string out;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 code = 0;
        U8_NEXT(bytes, i, length, code);
        out += code < 0 ? U'\uFFFD' : static_cast<char32_t>(code);
    }
    return out;
}

// A label that mixes scripts and reads as `genuine` wherever its letters are Latin, with one or
// two letters of another script where the Unicode data knows no look-alike ("eastmoηey").
bool foreign_letters_stand_in(std::u32string_view typed, std::string_view genuine)
{
    if (typed.size() != genuine.size())
        return false;
    size_t foreign = 0;
    for (size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] >= 0x80)
            ++foreign;
        else if (typed[i] != static_cast<unsigned char>(genuine[i]))
            return false;
    }
    return foreign > 0 && foreign <= 2 && typed.size() - foreign >= 3;
}

// One character inserted, removed, changed or two swapped, or the labels swapped round
// ("cn.com" for "com.cn"), or ".cn" added to a generic suffix ("com.cn" for "com").
bool suffix_slip_apart(std::string_view typed, std::string_view genuine)
{
    if (typed == genuine)
        return false;
    if (typed.size() == genuine.size()) {
        const size_t common
            = std::mismatch(typed.begin(), typed.end(), genuine.begin(), genuine.end()).first - typed.begin();
        if (typed.substr(common + 1) == genuine.substr(common + 1))
            return true; // one changed
        if (common + 1 < typed.size() && typed[common] == genuine[common + 1]
            && typed[common + 1] == genuine[common] && typed.substr(common + 2) == genuine.substr(common + 2))
            return true;
        std::vector<std::string> a = split(typed, '.'), b = split(genuine, '.');
        std::reverse(b.begin(), b.end());
        return a.size() > 1 && a == b;
    }
    if (typed == std::string(genuine) + ".cn" || typed == "com." + std::string(genuine))
        return true;
    const std::string_view longer = typed.size() > genuine.size() ? typed : genuine;
    const std::string_view shorter = typed.size() > genuine.size() ? genuine : typed;
    if (longer.size() != shorter.size() + 1)
        return false;
    const size_t common
        = std::mismatch(shorter.begin(), shorter.end(), longer.begin(), longer.end()).first - shorter.begin();
    return longer.substr(common + 1) == shorter.substr(common) && longer[common] != '.';
}

// The label's words, split at hyphens.
std::vector<std::string> words_of(std::string_view label) { return split(label, '-'); }

// The label is the name with a bait word stuck to its front or back ("icbconline", "myicbc").
bool joined_with_bait(std::string_view label, std::string_view name)
{
    if (label.size() <= name.size())
        return false;
    if (label.starts_with(name))
        return among(bait_words(), label.substr(name.size()));
    if (label.ends_with(name))
        return among(bait_words(), label.substr(0, label.size() - name.size()));
    return false;
}

// A domain that says it serves an account: a hyphen or a bait word in its name.
bool baited_domain(std::string_view main_label)
{
    if (main_label.find('-') != std::string_view::npos)
        return true;
    for (std::string_view bait : bait_words()) {
        if (bait.size() >= 4 && main_label.find(bait) != std::string_view::npos)
            return true;
    }
    return false;
}

} // namespace

struct LookalikeMatcher::Candidate {
    std::vector<HostLabel> labels;
    size_t main = 0; // index of the main label: the one before the public suffix
    std::string suffix; // joined

    const HostLabel& name() const { return labels[main]; }
    bool generic_suffix() const { return among(generic_suffixes(), suffix); }
    bool vetted_suffix() const { return among(vetted_suffixes(), suffix); }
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
        Site site { &row, domain, labels, {}, {}, {}, Standing::Word };
        if (!only_suffix) {
            site.name = labels.front();
            site.name_skeleton = skeleton(site.name);
            site.suffix = domain.substr(site.name.size() + 1);
            if (among(common_words(), site.name) || site.name.size() < shortest_name)
                site.standing = Standing::Word;
            else if (site.name.size() <= longest_short_name)
                site.standing = Standing::Short;
            else
                site.standing = Standing::Distinctive;
        }
        m_deepest_genuine = std::max(m_deepest_genuine, labels.size());
        m_genuine.insert(domain);
        m_by_first_label[labels.front()].push_back(m_sites.size());
        if (!only_suffix)
            m_by_skeleton[site.name_skeleton].push_back(m_sites.size());
        m_sites.push_back(std::move(site));
    }
    for (auto sites : { known_neighbours(), known_short_sites() }) {
        for (std::string_view site : sites)
            m_neighbours.emplace(site);
    }
    for (const OwnedDomains& owner : owned_domains()) {
        for (std::string_view other : owner.others) {
            m_genuine.emplace(other);
            m_deepest_genuine = std::max(m_deepest_genuine, split(other, '.').size());
        }
    }
}

std::optional<Imitation> LookalikeMatcher::find(std::string_view host) const
{
#ifdef ZEPH_BENCH_NO_LOOKALIKE
    return std::nullopt;
#endif
    std::optional<ReadHost> read = read_host(host, Folding::Later);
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
    for (size_t i = 0; i <= candidate.main; ++i)
        fold_label(candidate.labels[i]);
    if (m_neighbours.contains(join(std::span(texts).last(suffix + 1), '.')))
        return std::nullopt;

    if (const Site* site = domain_inside(candidate))
        return describe(*site, ImitationKind::DomainInside);
    if (const Site* site = suffix_slip(candidate))
        return describe(*site, ImitationKind::SuffixSlip);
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

// "www.icbc.com.cn.example.net", "paypal.com-secure.info": the genuine labels in a row, ending
// at or before the main label, so that the host's own suffix ("ke.com.au") never completes a
// listed domain; the last may go on with a hyphen.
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
            for (size_t k = 0; same && k < site.labels.size(); ++k) {
                const std::string& text = candidate.labels[start + k].text;
                const std::string& genuine = site.labels[k];
                same = text == genuine
                    || (k + 1 == site.labels.size() && text.size() > genuine.size()
                        && text.starts_with(genuine) && text[genuine.size()] == '-');
            }
            if (same)
                return &site;
        }
    }
    return nullptr;
}

// The listed name itself under a suffix one slip from its own; a brand's real country domains
// are its owner's (lookalike_data.cpp) and were let through before.
const LookalikeMatcher::Site* LookalikeMatcher::suffix_slip(const Candidate& candidate) const
{
    auto found = m_by_first_label.find(candidate.name().text);
    if (found == m_by_first_label.end())
        return nullptr;
    for (size_t index : found->second) {
        const Site& site = m_sites[index];
        if (site.standing != Standing::Word && site.name == candidate.name().text
            && suffix_slip_apart(candidate.suffix, site.suffix))
            return &site;
    }
    return nullptr;
}

const LookalikeMatcher::Site* LookalikeMatcher::looks_alike(const Candidate& candidate) const
{
    const HostLabel& name = candidate.name();
    std::vector<size_t> sites;
    if (auto found = m_by_skeleton.find(name.skeleton); found != m_by_skeleton.end()) {
        for (size_t index : found->second) {
            const Site& site = m_sites[index];
            if (name.text == site.name)
                return nullptr; // the listed name itself under another suffix: its owner's, or nobody's
            // A short name or a word counts only when a digit or a foreign letter stands in.
            if (site.standing == Standing::Distinctive || !name.plain_letters)
                sites.push_back(index);
        }
    }
    if (sites.empty() && name.mixed_scripts) {
        const std::u32string typed = code_points(name.skeleton);
        for (size_t index = 0; index < m_sites.size(); ++index) {
            if (m_sites[index].standing != Standing::Word
                && foreign_letters_stand_in(typed, m_sites[index].name_skeleton))
                sites.push_back(index);
        }
    }
    return pick(sites, candidate.suffix);
}

// Slips are looked for in the text as typed and in its skeleton: "rnicrosoft" with a slip
// reads as one in the skeleton, "microsfot" only in the text ("m" folds to "rn").
const LookalikeMatcher::Site* LookalikeMatcher::typing_slip(const Candidate& candidate) const
{
    // Nobody but the institution itself gets a name under a vetted suffix.
    if (candidate.vetted_suffix())
        return nullptr;
    const bool generic = candidate.generic_suffix();
    const HostLabel& typed = candidate.name();
    std::vector<size_t> sites;
    for (size_t index = 0; index < m_sites.size(); ++index) {
        const Site& site = m_sites[index];
        if (site.standing == Standing::Word || (!generic && site.suffix != candidate.suffix))
            continue;
        // One slip changes a length by one at most.
        auto near = [](size_t a, size_t b) { return a + 1 >= b && b + 1 >= a; };
        if (!near(typed.text.size(), site.name.size())
            && !near(typed.skeleton.size(), site.name_skeleton.size()))
            continue;
        if (site.standing == Standing::Short) {
            // Short names are slipped as plain text: a digit for a letter makes another name.
            if (short_name_slip(typed.text, site.name) || digit_for_letter(typed.text, site.name))
                sites.push_back(index);
            continue;
        }
        if (long_name_slip(typed.text, site.name) || long_name_slip(typed.skeleton, site.name_skeleton)
            || digit_for_letter(typed.text, site.name))
            sites.push_back(index);
    }
    return pick(sites, candidate.suffix);
}

// The listed name as one or more whole hyphen-separated words of a label.
std::vector<size_t> LookalikeMatcher::named_words(
    const HostLabel& label, bool whole_label_counts, bool short_names_count) const
{
    std::vector<size_t> sites;
    const std::vector<std::string> words = words_of(label.skeleton);
    if (words.size() < 2 && !whole_label_counts)
        return sites;
    // Two words at most: "sf-express" is the longest listed name in words.
    for (size_t start = 0; start < words.size(); ++start) {
        for (size_t count = 1; count <= 2 && start + count <= words.size(); ++count) {
            if (count == words.size() && !whole_label_counts)
                continue;
            auto found = m_by_skeleton.find(join(std::span(words).subspan(start, count), '-'));
            if (found == m_by_skeleton.end())
                continue;
            for (size_t index : found->second) {
                const Standing standing = m_sites[index].standing;
                if (standing == Standing::Distinctive || (standing == Standing::Short && short_names_count))
                    sites.push_back(index);
            }
        }
    }
    return sites;
}

const LookalikeMatcher::Site* LookalikeMatcher::joined_word(const Candidate& candidate) const
{
    if (candidate.vetted_suffix())
        return nullptr;
    const std::vector<std::string> words = words_of(candidate.name().text);
    // A short name only beside a word that a forger joins.
    const bool bait = std::any_of(
        words.begin(), words.end(), [](const std::string& w) { return among(bait_words(), w); });
    std::vector<size_t> sites = named_words(candidate.name(), false, bait);
    if (sites.empty()) {
        for (size_t index = 0; index < m_sites.size(); ++index) {
            const Site& site = m_sites[index];
            if (site.standing != Standing::Word && joined_with_bait(candidate.name().text, site.name))
                sites.push_back(index);
        }
    }
    return pick(sites, candidate.suffix);
}

// "icbc.login-check.com": a forger's domain says it serves an account; a service of the
// organisation's own ("gitlab.gnome.org", "mirrors.example.edu") does not.
const LookalikeMatcher::Site* LookalikeMatcher::name_as_label(const Candidate& candidate) const
{
    const bool baited = baited_domain(candidate.name().text);
    for (size_t i = 0; i < candidate.main; ++i) {
        std::vector<size_t> sites = named_words(candidate.labels[i], true, baited);
        const bool joined = words_of(candidate.labels[i].text).size() > 1;
        // A short name counts only under a domain that says it serves an account.
        std::erase_if(sites, [&](size_t index) {
            const Standing standing = m_sites[index].standing;
            return standing == Standing::Word || (standing == Standing::Short && !baited);
        });
        if (!baited && !joined)
            sites.clear();
        if (const Site* site = pick(sites, candidate.suffix))
            return site;
    }
    return nullptr;
}

const LookalikeMatcher::Site* LookalikeMatcher::pick(
    const std::vector<size_t>& sites, std::string_view suffix) const
{
    // The site under the same suffix, else the one under ".com", which users take for the main one.
    for (std::string_view wanted : { suffix, std::string_view("com") }) {
        for (size_t index : sites) {
            if (m_sites[index].suffix == wanted)
                return &m_sites[index];
        }
    }
    return sites.empty() ? nullptr : &m_sites[sites.front()];
}

Imitation LookalikeMatcher::describe(const Site& site, ImitationKind kind) const
{
    return Imitation { site.row, site.domain,
        "https://" + std::string(address_host_part(site.row->favicon)) + "/", kind };
}

std::optional<Imitation> LookalikeMatcher::genuine_site(std::string_view host) const
{
    std::optional<ReadHost> read = read_host(host, Folding::Later);
    if (!read)
        return std::nullopt;
    const std::vector<HostLabel>& labels = read->labels;
    for (const Site& site : m_sites) {
        if (site.labels.size() > labels.size())
            continue;
        bool same = true;
        for (size_t k = 0; same && k < site.labels.size(); ++k)
            same = labels[labels.size() - site.labels.size() + k].text == site.labels[k];
        if (same)
            return describe(site, ImitationKind::DomainInside);
    }
    return std::nullopt;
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
#ifdef ZEPH_BENCH_NO_LOOKALIKE
    // Only in a build the bench configures to measure what the matcher costs (bench/README.md).
    static const PublicSuffixList no_suffixes = PublicSuffixList::parse("");
    static const LookalikeMatcher matcher({}, no_suffixes);
#else
    static const LookalikeMatcher matcher(nameplate_table(), system_public_suffixes());
#endif
    return matcher;
}

} // namespace zeph::siteinfo
