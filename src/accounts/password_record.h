#pragma once

// What a password file holds: an Argon2id record made by libsodium's crypto_pwhash_str, in its
// tagged form "$argon2id$v=19$m=...,t=...,p=1$<salt>$<hash>" with a random 16-byte salt. Files
// from before hashing hold the password itself; the tag tells the two apart.

#include <string>
#include <string_view>

namespace zeph::accounts {

// A new record for `password` (UTF-8, hashed as its GB18030 bytes, the bytes a plain record
// would hold). Empty when hashing failed (out of memory).
std::string make_password_record(std::string_view password);

// True when `record` (the file's bytes up to the first zero) is a hashed record.
bool is_hashed_record(std::string_view record);

// Does `typed` match `record`? A hashed record is recomputed with its own salt and work
// factor; a plain one is compared with the typed text's GB18030 bytes in constant time. An
// empty record or an empty password never matches. Every check of a non-empty password costs
// one hash, also against a plain or empty record, so the time taken does not tell them apart.
bool record_matches(std::string_view record, std::string_view typed);

} // namespace zeph::accounts
