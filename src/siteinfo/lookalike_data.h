#pragma once

// What the look-alike matcher knows beyond the nameplate table, as data: the listed owners'
// other domains, the real sites that sit one slip from a listed name, the names that are also
// everyday words, and the words a forger joins to a name.

#include <span>
#include <string_view>

namespace zeph::siteinfo {

// Registrable domains that belong to the owner of a listed site and never warn.
struct OwnedDomains {
    std::string_view genuine; // the listed registrable domain
    std::span<const std::string_view> others;
};
std::span<const OwnedDomains> owned_domains();

// Real sites of other owners, of some standing, that read like a slip of a listed name.
std::span<const std::string_view> known_neighbours();
// Real sites of short names (two to five characters) of other owners, of some standing.
std::span<const std::string_view> known_short_sites();
// Suffixes open to vetted institutions only.
std::span<const std::string_view> vetted_suffixes();
// Listed names that are also everyday words or other owners' names.
std::span<const std::string_view> common_words();
// Words joined to a name to make a forgery read like a service of the site.
std::span<const std::string_view> bait_words();
// Suffixes under which a slip of a name reads as the same site to a user; under a country's own
// domain ("sogo.com.tw") it is more often a local business of that name.
std::span<const std::string_view> generic_suffixes();

} // namespace zeph::siteinfo
