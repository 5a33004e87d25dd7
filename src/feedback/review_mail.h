#pragma once

// The review as a mail: what the publisher receives, and the account it goes out through.

#include "platform/mail_sender.h"
#include "platform/settings.h"

#include <string>

namespace zeph::feedback {

inline constexpr const char* review_subject = "主人，有人来点评网站啦";

// Three lines: the review window's caption, the star level text and the comment, which keeps its
// own line ends. Every line ends in CR LF, whatever the comment box gave.
MailMessage review_mail(const std::string& caption, const std::string& level, const std::string& comment);

MailAccount review_account(const Settings&);

} // namespace zeph::feedback
