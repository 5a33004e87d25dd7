#pragma once

// The review as a mail: what the publisher receives, and the account it goes out through.

#include "platform/mail_sender.h"
#include "platform/settings.h"

#include <string>

namespace zeph::feedback {

inline constexpr const char* review_subject = "主人，有人来点评网站啦";

// The site the review is of, as the main window showed it when the review was opened.
struct ReviewedSite {
    std::string name; // the nameplate's caption
    std::string address; // the page's address
};

// The review window's caption, the site's name and address, the star level text and the comment,
// which keeps its own line ends. Every line ends in CR LF, whatever the comment box gave.
MailMessage review_mail(
    const std::string& caption, const ReviewedSite&, const std::string& level, const std::string& comment);

MailAccount review_account(const Settings&);

} // namespace zeph::feedback
