#include "siteinfo/lookalike_host.h"

#include <unicode/uidna.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/utrans.h>

#include <algorithm>
#include <mutex>

namespace zeph::siteinfo {

namespace {

constexpr size_t max_name_length = 253;
constexpr size_t max_label_length = 63;
// Room for any name IDNA could still accept; longer text is refused before ICU sees it.
constexpr size_t longest_text = max_name_length * 4;
// What IDNA writes in place of a label it cannot decode.
constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

void lower_ascii(std::string& text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

// The ICU services, opened once. ICU's data is the same shared library the engine maps.
class Unicode {
public:
    static const Unicode& get()
    {
        static const Unicode unicode;
        return unicode;
    }

    std::optional<std::string> to_unicode(std::string_view name, UIDNAInfo& info) const
    {
        return call_utf8(
            name, [&](const char* in, int32_t length, char* out, int32_t room, UErrorCode* error) {
                return uidna_nameToUnicodeUTF8(m_idna, in, length, out, room, &info, error);
            });
    }
    std::optional<std::string> to_ascii(std::string_view name, UIDNAInfo& info) const
    {
        return call_utf8(
            name, [&](const char* in, int32_t length, char* out, int32_t room, UErrorCode* error) {
                return uidna_nameToASCII_UTF8(m_idna, in, length, out, room, &info, error);
            });
    }
    std::string skeleton(std::string_view text) const
    {
        auto result = call_utf8(
            text, [&](const char* in, int32_t length, char* out, int32_t room, UErrorCode* error) {
                return uspoof_getSkeletonUTF8(m_spoof, 0, in, length, out, room, error);
            });
        return result ? *result : std::string(text);
    }
    // An ACE label that UTS 46 refuses because its decoded form is not the mapped one (GLib
    // writes lower-case Cherokee, which UTS 46 maps to capitals): what it decodes to, still.
    std::optional<std::string> decode_refused_ace(std::string_view label) const;
    // Letters of scripts that no single language writes together ("pаypal" with a Cyrillic а).
    bool mixes_scripts(std::string_view text) const
    {
        UErrorCode error = U_ZERO_ERROR;
        int32_t found
            = uspoof_checkUTF8(m_spoof, text.data(), static_cast<int32_t>(text.size()), nullptr, &error);
        return U_SUCCESS(error) && (found & USPOOF_RESTRICTION_LEVEL);
    }
    // Small capitals and other letter forms of the Latin script as ASCII ("ᴀ" as "A").
    std::string latin_as_ascii(std::string_view text) const;

private:
    Unicode()
    {
        UErrorCode error = U_ZERO_ERROR;
        m_idna = uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_UNICODE | UIDNA_NONTRANSITIONAL_TO_ASCII, &error);
        error = U_ZERO_ERROR;
        m_spoof = uspoof_open(&error);
        uspoof_setChecks(m_spoof, USPOOF_RESTRICTION_LEVEL, &error);
        uspoof_setRestrictionLevel(m_spoof, USPOOF_HIGHLY_RESTRICTIVE);
    }

    template <typename Call> static std::optional<std::string> call_utf8(std::string_view in, Call call)
    {
        std::string out(in.size() * 2 + 16, '\0');
        for (int attempt = 0; attempt < 2; ++attempt) {
            UErrorCode error = U_ZERO_ERROR;
            int32_t length = call(in.data(), static_cast<int32_t>(in.size()), out.data(),
                static_cast<int32_t>(out.size()), &error);
            if (error == U_BUFFER_OVERFLOW_ERROR) {
                out.resize(static_cast<size_t>(length) + 1);
                continue;
            }
            if (U_FAILURE(error))
                return std::nullopt;
            out.resize(static_cast<size_t>(length));
            return out;
        }
        return std::nullopt;
    }

    UIDNA* m_idna = nullptr;
    USpoofChecker* m_spoof = nullptr;
    // Opened at the first label beyond ASCII: its rules take longer to read than all the rest.
    mutable UTransliterator* m_latin = nullptr;
    mutable bool m_latin_tried = false;
    // A transliterator keeps state while it works.
    mutable std::mutex m_latin_lock;
};

std::string Unicode::latin_as_ascii(std::string_view text) const
{
    std::lock_guard lock(m_latin_lock);
    if (!m_latin_tried) {
        m_latin_tried = true;
        UErrorCode error = U_ZERO_ERROR;
        m_latin = utrans_openU(u"Latin-ASCII", -1, UTRANS_FORWARD, nullptr, 0, nullptr, &error);
        if (U_FAILURE(error))
            m_latin = nullptr;
    }
    if (!m_latin)
        return std::string(text);
    UErrorCode error = U_ZERO_ERROR;
    std::u16string wide(text.size() * 2 + 16, u'\0');
    int32_t length = 0;
    u_strFromUTF8(wide.data(), static_cast<int32_t>(wide.size()), &length, text.data(),
        static_cast<int32_t>(text.size()), &error);
    if (U_FAILURE(error))
        return std::string(text);
    int32_t limit = length;
    utrans_transUChars(m_latin, wide.data(), &length, static_cast<int32_t>(wide.size()), 0, &limit, &error);
    if (U_FAILURE(error))
        return std::string(text);
    std::string out(static_cast<size_t>(length) * 3 + 1, '\0');
    int32_t written = 0;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written, wide.data(), length, &error);
    if (U_FAILURE(error))
        return std::string(text);
    out.resize(static_cast<size_t>(written));
    return out;
}

// The IDNA2003 call is the only one in ICU that decodes without UTS 46's round-trip check.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::optional<std::string> Unicode::decode_refused_ace(std::string_view label) const
{
    if (label.size() > max_label_length || !label.starts_with("xn--"))
        return std::nullopt;
    UErrorCode error = U_ZERO_ERROR;
    UChar wide[max_label_length + 1];
    int32_t length = 0;
    u_strFromUTF8(
        wide, max_label_length + 1, &length, label.data(), static_cast<int32_t>(label.size()), &error);
    UChar decoded[max_label_length + 1];
    UParseError where;
    int32_t decoded_length = uidna_toUnicode(
        wide, length, decoded, max_label_length + 1, UIDNA_ALLOW_UNASSIGNED, &where, &error);
    char out[max_label_length * 4 + 1];
    int32_t written = 0;
    u_strToUTF8(out, sizeof out, &written, decoded, decoded_length, &error);
    if (U_FAILURE(error) || std::string_view(out, static_cast<size_t>(written)) == label)
        return std::nullopt;
    std::string text(out, static_cast<size_t>(written));
    lower_ascii(text);
    return text;
}
#pragma GCC diagnostic pop

bool is_ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool has_capital(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::vector<std::string_view> split_labels(std::string_view name)
{
    std::vector<std::string_view> labels;
    while (true) {
        size_t dot = name.find('.');
        labels.push_back(name.substr(0, dot));
        if (dot == std::string_view::npos)
            return labels;
        name.remove_prefix(dot + 1);
    }
}

// The engine reads a name whose last label is a number (decimal or 0x hex) as an IPv4 address.
bool is_number_label(std::string_view label)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (label.size() > 2 && label[0] == '0' && label[1] == 'x')
        return std::all_of(
            label.begin() + 2, label.end(), [&](char c) { return digit(c) || (c >= 'a' && c <= 'f'); });
    return !label.empty() && std::all_of(label.begin(), label.end(), digit);
}

} // namespace

std::string skeleton(std::string_view label)
{
    const Unicode& unicode = Unicode::get();
    std::string text = is_ascii(label) ? std::string(label) : unicode.latin_as_ascii(label);
    lower_ascii(text);
    std::string folded = unicode.skeleton(text);
    // Some confusables read as capitals (Lisu, Cherokee) or as small capitals: as small letters
    // they fold once more.
    if (!is_ascii(folded))
        folded = unicode.latin_as_ascii(folded);
    if (has_capital(folded)) {
        lower_ascii(folded);
        folded = unicode.skeleton(folded);
    }
    std::string out;
    out.reserve(folded.size() + 4);
    for (char c : folded) {
        if (c == 'i')
            out += 'l';
        else if (c == 'w')
            out += "vv";
        else
            out += c;
    }
    return out;
}

bool mixes_scripts(std::string_view label)
{
    if (is_ascii(label))
        return false;
    return Unicode::get().mixes_scripts(label);
}

void fold_label(HostLabel& label)
{
    // A label nothing can decode reads as nothing a user knows: it is compared as it is.
    const bool unreadable = label.text.find(replacement_character) != std::string::npos;
    label.skeleton = unreadable ? label.text : skeleton(label.text);
    label.mixed_scripts = !unreadable && mixes_scripts(label.text);
}

std::optional<ReadHost> read_host(std::string_view host, Folding folding)
{
    if (host.empty() || host.size() > longest_text || host.find(':') != std::string_view::npos
        || host.front() == '[')
        return std::nullopt;
    const Unicode& unicode = Unicode::get();
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    std::optional<std::string> decoded = unicode.to_unicode(host, info);
    if (!decoded)
        return std::nullopt;
    // The wire form tells the lengths the DNS would carry.
    UIDNAInfo wire_info = UIDNA_INFO_INITIALIZER;
    std::optional<std::string> wire = unicode.to_ascii(host, wire_info);
    if (!wire)
        return std::nullopt;
    std::string_view wire_name = *wire;
    if (wire_name.ends_with('.'))
        wire_name.remove_suffix(1);
    if (wire_name.size() > max_name_length)
        return std::nullopt;

    ReadHost read;
    const std::vector<std::string_view> wire_labels = split_labels(*wire);
    for (std::string_view wire_label : wire_labels) {
        if (wire_label.size() > max_label_length)
            return std::nullopt;
    }
    const std::vector<std::string_view> texts = split_labels(*decoded);
    for (size_t i = 0; i < texts.size(); ++i) {
        // Empty labels (a trailing dot, "a..b") carry nothing a user reads.
        if (texts[i].empty())
            continue;
        HostLabel label;
        label.text = std::string(texts[i]);
        // IDNA keeps a label it refuses as written, marked with U+FFFD.
        if (size_t mark = label.text.find(replacement_character); mark != std::string::npos) {
            if (std::optional<std::string> refused = unicode.decode_refused_ace(label.text.substr(0, mark)))
                label.text = std::move(*refused);
        }
        const std::string_view text = label.text;
        label.plain_letters = std::all_of(
            text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
        if (folding == Folding::AllLabels)
            fold_label(label);
        read.labels.push_back(std::move(label));
    }
    if (read.labels.empty() || is_number_label(read.labels.back().text))
        return std::nullopt;
    return read;
}

} // namespace zeph::siteinfo
