#pragma once

// What a page that names no character set is read as. Chinese pages of old name none and are
// GB18030; newer ones that name none are UTF-8, which only their bytes tell.

#include <webkit2/webkit2.h>

#include <string_view>

namespace zeph::gtk {

constexpr const char* legacy_charset = "GB18030";

// UTF-8 when `head`, a document's first bytes, is UTF-8 and not plain ASCII (a character cut at
// the end of `head` still counts); GB18030 otherwise.
const char* undeclared_charset(std::string_view head);
bool plain_ascii(std::string_view bytes);
// The answer's Content-Type names a character set ("text/html; charset=gbk").
bool answer_names_charset(WebKitURIResponse*);
// The document names its character set itself: a byte-order mark, or in markup an XML
// declaration or a <meta> before the body that has one.
bool bytes_name_charset(std::string_view bytes, bool markup);

} // namespace zeph::gtk
