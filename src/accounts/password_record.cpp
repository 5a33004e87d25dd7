#include "accounts/password_record.h"

#include "platform/codec.h"

#include <sodium.h>

#include <string>

namespace zeph::accounts {

namespace {

constexpr std::string_view argon2id_tag = "$argon2id$";

bool ready()
{
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

// A record that no password matches, made with the work factor of a new record: checking a
// password against it costs what checking against a real one costs.
const std::string& decoy_record()
{
    static const std::string record
        = "$argon2id$v=19$m=" + std::to_string(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
        + ",t=" + std::to_string(crypto_pwhash_OPSLIMIT_INTERACTIVE) + ",p=1$" + std::string(22, 'A') + "$"
        + std::string(43, 'A');
    return record;
}

} // namespace

std::string make_password_record(std::string_view password)
{
    if (!ready())
        return {};
    std::string bytes = utf8_to_gb18030(password);
    char record[crypto_pwhash_STRBYTES];
    // The interactive limits keep a login under a second on a small machine.
    if (crypto_pwhash_str(record, bytes.data(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return record;
}

bool is_hashed_record(std::string_view record) { return record.starts_with(argon2id_tag); }

bool record_matches(std::string_view record, std::string_view typed)
{
    if (typed.empty() || !ready())
        return false;
    std::string bytes = utf8_to_gb18030(typed);
    if (is_hashed_record(record)) {
        std::string terminated(record);
        return crypto_pwhash_str_verify(terminated.c_str(), bytes.data(), bytes.size()) == 0;
    }
    // It never matches; only the work counts.
    [[maybe_unused]] int decoy = crypto_pwhash_str_verify(decoy_record().c_str(), bytes.data(), bytes.size());
    if (record.empty())
        return false;
    // Comparing digests keeps the time independent of where, or whether, the lengths differ.
    unsigned char stored[crypto_generichash_BYTES];
    unsigned char given[crypto_generichash_BYTES];
    crypto_generichash(stored, sizeof stored, reinterpret_cast<const unsigned char*>(record.data()),
        record.size(), nullptr, 0);
    crypto_generichash(
        given, sizeof given, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, 0);
    return sodium_memcmp(stored, given, sizeof stored) == 0;
}

} // namespace zeph::accounts
