#pragma once

// Password hashing, kept here so that only the platform layer sees the crypto library. A hash is
// libsodium's tagged Argon2id string, "$argon2id$v=19$m=...,t=...,p=1$<salt>$<hash>", with a
// random 16-byte salt and the interactive work factor.

#include <string>
#include <string_view>

namespace zeph {

// A new hash of `secret` (any bytes). Empty when hashing failed (out of memory).
std::string hash_password(std::string_view secret);

// Is `hash` a hash of `secret`? Recomputed with the hash's own salt and work factor; false for
// text that is no hash.
bool password_matches_hash(std::string_view hash, std::string_view secret);

// A well-formed hash at the work factor of a new one that no secret matches: checking against it
// costs what checking against a real one costs.
const std::string& unmatchable_password_hash();

// Compares digests of the two, so the time taken does not depend on where, or whether, their
// lengths or bytes differ.
bool equal_in_constant_time(std::string_view a, std::string_view b);

} // namespace zeph
