#pragma once

// Whether a host that no nameplate row claims passes itself off as a listed site. Start reading
// at LookalikeMatcher::find. A host imitates a listed site when, after IDN decoding and look-alike
// folding (lookalike_host.h):
//   - its main label reads like the site's but is not it             ("ta0bao.com", "bаidu.com")
//   - its main label is the site's with one typing slip             ("baidvu.com", "taobaoo.com")
//   - its main label joins the site's with a word by a hyphen       ("icbc-login.com")
//   - a label left of its registrable domain is the site's          ("icbc.login-check.com")
//   - the site's whole domain sits inside another one      ("www.icbc.com.cn.example.net")
// Every host under a listed registrable domain is genuine and never imitates anything. Short main
// labels and common words ("jd", "people", "weather") are too often someone else's own name: they
// count only when a digit or a non-Latin letter stands in for a letter, or as a whole domain
// inside another. Nothing leaves the program: the table and the suffix list are all it reads.

#include "siteinfo/lookalike_suffixes.h"
#include "siteinfo/nameplate_table.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zeph::siteinfo {

enum class ImitationKind {
    LooksAlike, // characters swapped for ones that look the same
    TypingSlip, // one character inserted, removed or two swapped
    JoinedWord, // the name joined with a word by a hyphen
    NameAsLabel, // the name as a label of someone else's domain
    DomainInside, // the whole genuine domain inside someone else's
};

struct Imitation {
    const NameplateRow* row = nullptr; // the listed site imitated
    std::string genuine_domain; // its registrable domain ("icbc.com.cn")
    std::string genuine_address; // where the genuine site is ("https://www.icbc.com.cn/")
    ImitationKind kind = ImitationKind::LooksAlike;

    // The row's name; its domain when the row shows no name.
    std::string site_name() const;
};

class LookalikeMatcher {
public:
    LookalikeMatcher(std::span<const NameplateRow> table, const PublicSuffixList& suffixes);

    // `host` as the engine reports it (punycode or UTF-8, any case, with or without the
    // trailing dot). Nothing for a listed host, an unrelated one, an address or a non-name.
    std::optional<Imitation> find(std::string_view host) const;

    // Registrable domains of the table, each once (for the certification list).
    std::vector<std::string> genuine_domains() const;

private:
    struct Site {
        const NameplateRow* row;
        std::string domain; // registrable domain, or a public suffix ("gov.cn")
        std::vector<std::string> labels; // of the domain
        std::string name_skeleton; // of the main label
        std::string suffix; // the domain after its main label
        bool distinctive = false; // long enough and not a common word
        size_t name_length = 0; // in characters
    };
    struct Candidate;

    const Site* domain_inside(const Candidate&) const;
    const Site* looks_alike(const Candidate&) const;
    const Site* typing_slip(const Candidate&) const;
    const Site* joined_word(const Candidate&) const;
    const Site* name_as_label(const Candidate&) const;
    const Site* pick(const std::vector<size_t>& sites, std::string_view suffix) const;
    Imitation describe(const Site&, ImitationKind) const;

    const PublicSuffixList& m_suffixes;
    std::vector<Site> m_sites;
    std::unordered_set<std::string> m_genuine; // domains, suffixes too
    std::unordered_map<std::string, std::vector<size_t>> m_by_first_label; // of the domain
    std::unordered_map<std::string, std::vector<size_t>> m_by_skeleton; // of the main label
    size_t m_deepest_genuine = 1; // labels
};

// The matcher over the built-in table and the system suffix list, built at the first call.
const LookalikeMatcher& lookalike_matcher();

} // namespace zeph::siteinfo
