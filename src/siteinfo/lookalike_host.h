#pragma once

// A host read as a user sees it: mapped and decoded by IDNA (UTS 46: lower case, full-width
// forms and dots folded, "xn--" labels decoded), and each label's skeleton, in which characters
// that look alike read the same. The skeletons are Unicode's confusables as ICU ships them,
// with two folds on top: small capitals and other Latin letter forms read as their ASCII
// letter, "i" reads as "l" and "w" as "vv", as they do in many address-bar fonts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeph::siteinfo {

struct HostLabel {
    std::string text; // UTF-8 as IDNA decodes it; a label it cannot decode holds U+FFFD
    std::string skeleton;
    bool plain_letters = true; // only a-z and "-": no digit and nothing beyond ASCII
    bool mixed_scripts = false; // letters of scripts no language writes together
};

struct ReadHost {
    std::vector<HostLabel> labels; // left to right
};

// Nothing when the text is not a name to compare: empty, an IPv4 or IPv6 address, or longer than
// a name the DNS can carry (253 bytes, 63 a label, in the form sent on the wire).
// Folding labels into skeletons is most of the work; the labels of a public suffix need none.
enum class Folding { AllLabels, Later };
std::optional<ReadHost> read_host(std::string_view host, Folding = Folding::AllLabels);
// Fills in the label's skeleton and script mix.
void fold_label(HostLabel&);

// The skeleton of one label's text (UTF-8, as read_host gives it).
std::string skeleton(std::string_view label);

// Whether a label mixes scripts beyond what one language writes (Latin with Han is fine).
bool mixes_scripts(std::string_view label);

} // namespace zeph::siteinfo
