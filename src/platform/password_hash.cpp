/*
 * Hashes and checks passwords through libsodium. The functions that call the library go through
 * ready() first; if it cannot start, they give their failing answer, an empty hash or false.
 */
#include "platform/password_hash.h"

#include <sodium.h>

namespace zeph {

namespace {

bool ready()
{
    // sodium_init returns 1 when already initialised, so only a negative result is a failure. The
    // static keeps the first outcome for the whole run.
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

} // namespace

std::string hash_password(std::string_view secret)
{
    if (!ready())
        return {};
    char hash[crypto_pwhash_STRBYTES];
    // The interactive limits keep a login under a second on a small machine.
    if (crypto_pwhash_str(hash, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return hash;
}

bool password_matches_hash(std::string_view hash, std::string_view secret)
{
    if (!ready())
        return false;
    // A string_view need not end in a zero byte, which the verifier's C string must.
    std::string terminated(hash);
    return crypto_pwhash_str_verify(terminated.c_str(), secret.data(), secret.size()) == 0;
}

const std::string& unmatchable_password_hash()
{
    // The m field counts KiB, hence the division. Unpadded base64 needs 22 characters for 16 salt
    // bytes and 43 for a 32-byte hash.
    static const std::string hash
        = "$argon2id$v=19$m=" + std::to_string(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
        + ",t=" + std::to_string(crypto_pwhash_OPSLIMIT_INTERACTIVE) + ",p=1$" + std::string(22, 'A') + "$"
        + std::string(43, 'A');
    return hash;
}

bool equal_in_constant_time(std::string_view a, std::string_view b)
{
    if (!ready())
        return false;
    unsigned char digest_a[crypto_generichash_BYTES];
    unsigned char digest_b[crypto_generichash_BYTES];
    crypto_generichash(
        digest_a, sizeof digest_a, reinterpret_cast<const unsigned char*>(a.data()), a.size(), nullptr, 0);
    crypto_generichash(
        digest_b, sizeof digest_b, reinterpret_cast<const unsigned char*>(b.data()), b.size(), nullptr, 0);
    return sodium_memcmp(digest_a, digest_b, sizeof digest_a) == 0;
}

} // namespace zeph
