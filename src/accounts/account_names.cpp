/*
 * Decides whether a text may serve as an account name and builds the paths of an account's files
 * from it. is_valid_account_name decodes the name one code point at a time, refuses characters
 * unfit for file names, then judges the name as a whole and measures its GB18030 length last.
 * account_file_path only joins folder, name and extension, so a name has to pass the validator
 * before it gets there. Nothing here touches the disk or keeps state.
 */
#include "accounts/account_names.h"

#include "platform/codec.h"

#include <array>
#include <optional>

namespace zeph::accounts {

namespace {

// The next code point of strict UTF-8 (no overlong forms, no surrogates), or nothing.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    // A continuation byte (0x80 to 0xBF) or a lead from 0xF8 up gets length 0 and is refused
    // below.
    std::size_t length = lead < 0x80 ? 1
        : (lead & 0xE0) == 0xC0      ? 2
        : (lead & 0xF0) == 0xE0      ? 3
        : (lead & 0xF8) == 0xF0      ? 4
                                     : 0;
    if (length == 0 || at + length > text.size())
        return std::nullopt;
    // The mask drops the length marker: for E9 9D 92 it is 0x0F, leaving 9, and the two following
    // bytes make it 0x9752.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Indexed by length. C0 AF would decode to 0x2F, a slash, but lies under 0x80 and is refused
    // as overlong.
    constexpr std::array<char32_t, 5> smallest = { 0, 0, 0x80, 0x800, 0x10000 };
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    at += length;
    return code;
}

bool forbidden_character(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    // The loop also visits the literal's closing zero, which changes nothing as zero was refused
    // above.
    for (char32_t bad : U"\\/:*?\"<>|") {
        if (c == bad)
            return true;
    }
    return false;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices whatever follows the first dot; the part
// before it counts without its trailing spaces.
bool reserved_device_name(std::string_view name)
{
    // Without a dot, find gives npos and the whole name is the stem; "nul .txt" gives "nul" once
    // the space is trimmed.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    std::string folded = ascii_lower(stem);
    for (const char* device : { "con", "prn", "aux", "nul" }) {
        if (folded == device)
            return true;
    }
    // "com1" is reserved, while "com0" and "com10" are not.
    if (folded.size() == 4 && (folded.starts_with("com") || folded.starts_with("lpt")))
        return folded[3] >= '1' && folded[3] <= '9';
    return false;
}

} // namespace

bool is_valid_account_name(std::string_view name)
{
    // A character takes at most four bytes in UTF-8 and at least one in GB18030, so this early
    // bound refuses only names that are too long anyway.
    if (name.empty() || name.size() > 4 * max_account_name_bytes)
        return false;
    for (std::size_t at = 0; at < name.size();) {
        auto code = next_code_point(name, at);
        if (!code || forbidden_character(*code))
            return false;
    }
    // Windows drops a trailing dot or space, so such a name could land on another account's file.
    if (name == "." || name == ".." || name.back() == '.' || name.back() == ' ')
        return false;
    if (reserved_device_name(name))
        return false;
    return gb18030_length(name) <= max_account_name_bytes;
}

std::string_view account_folder(AccountFile file)
{
    // The enum's value is the row number, so account_files must keep the order of AccountFile.
    return account_files[static_cast<std::size_t>(file)].folder;
}

std::string_view account_extension(AccountFile file)
{
    return account_files[static_cast<std::size_t>(file)].extension;
}

std::string account_file_path(AccountFile file, std::string_view name)
{
    std::string path(account_folder(file));
    path += '/';
    path += name;
    path += account_extension(file);
    return path;
}

bool same_account_name(std::string_view a, std::string_view b) { return ascii_lower(a) == ascii_lower(b); }

} // namespace zeph::accounts
