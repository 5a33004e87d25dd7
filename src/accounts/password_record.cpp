#include "accounts/password_record.h"

#include "platform/codec.h"
#include "platform/password_hash.h"

#include <string>

namespace zeph::accounts {

namespace {

constexpr std::string_view argon2id_tag = "$argon2id$";

} // namespace

std::string make_password_record(std::string_view password)
{
    return hash_password(utf8_to_gb18030(password));
}

bool is_hashed_record(std::string_view record) { return record.starts_with(argon2id_tag); }

bool record_matches(std::string_view record, std::string_view typed)
{
    if (typed.empty())
        return false;
    std::string bytes = utf8_to_gb18030(typed);
    if (is_hashed_record(record))
        return password_matches_hash(record, bytes);
    // It never matches; only the work counts.
    [[maybe_unused]] bool decoy = password_matches_hash(unmatchable_password_hash(), bytes);
    if (record.empty())
        return false;
    return equal_in_constant_time(record, bytes);
}

} // namespace zeph::accounts
