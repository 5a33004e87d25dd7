#pragma once

// Whether a host that no nameplate row claims passes itself off as a listed site. Start reading
// at LookalikeMatcher::find. A host imitates a listed site when, after IDNA decoding and look-alike
// folding (lookalike_host.h):
//   - its main label reads like the site's but is not it             ("ta0bao.com", "bаidu.com")
//   - its main label is the site's with one typing slip             ("baidvu.com", "ccbb.com")
//   - its main label joins the site's with a word                   ("icbc-login.com", "icbconline.com")
//   - a label left of its registrable domain is the site's          ("icbc.login-check.com")
//   - the site's whole domain sits inside another one      ("www.icbc.com.cn.example.net")
//   - it is the site's name under a mistyped suffix                  ("taobao.cm", "icbc.cn.com")
// Every host under a listed registrable domain, or under another domain of the same owner
// (lookalike_data.h), is genuine and never imitates anything, and so is a real site of another
// owner that a slip of a short name happens to spell. Names of two to four letters get slips
// only under the suffixes forgers use, and joined words only with the words they join; names
// that are everyday words count only when a digit or a foreign letter stands in for a letter,
// or as a whole domain inside another. Slips and joined words under a suffix open to vetted
// institutions only ("edu.cn") are theirs. Nothing leaves the program: the tables and the
// suffix list are all it reads.

#include "siteinfo/lookalike_host.h"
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
    SuffixSlip, // the name itself under a mistyped or swapped suffix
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

    // The listed site `host` belongs to, as the site a host that shows it imitates; nothing
    // when no listed domain holds the host.
    std::optional<Imitation> genuine_site(std::string_view host) const;

    // Registrable domains of the table, each once (for the certification list).
    std::vector<std::string> genuine_domains() const;

private:
    // How much of a listed name is the site's alone.
    enum class Standing {
        Word, // an everyday word or someone else's name as well
        Short, // two to four characters
        Distinctive,
    };
    struct Site {
        const NameplateRow* row;
        std::string domain; // registrable domain, or a public suffix ("gov.cn")
        std::vector<std::string> labels; // of the domain
        std::string name; // the main label, as written
        std::string name_skeleton;
        std::string suffix; // the domain after its main label
        Standing standing = Standing::Distinctive;
    };
    struct Candidate;

    const Site* domain_inside(const Candidate&) const;
    const Site* looks_alike(const Candidate&) const;
    const Site* typing_slip(const Candidate&) const;
    const Site* joined_word(const Candidate&) const;
    const Site* name_as_label(const Candidate&) const;
    const Site* suffix_slip(const Candidate&) const;
    std::vector<size_t> named_words(const HostLabel&, bool whole_label_counts, bool short_names_count) const;
    const Site* pick(const std::vector<size_t>& sites, std::string_view suffix) const;
    Imitation describe(const Site&, ImitationKind) const;

    const PublicSuffixList& m_suffixes;
    std::vector<Site> m_sites;
    std::unordered_set<std::string> m_genuine; // domains, suffixes and the owners' other domains
    std::unordered_set<std::string> m_neighbours; // real sites of other owners a slip spells
    std::unordered_map<std::string, std::vector<size_t>> m_by_first_label; // of the domain
    std::unordered_map<std::string, std::vector<size_t>> m_by_skeleton; // of the main label
    size_t m_deepest_genuine = 1; // labels
};

// The matcher over the built-in table and the system suffix list, built at the first call.
const LookalikeMatcher& lookalike_matcher();

} // namespace zeph::siteinfo
