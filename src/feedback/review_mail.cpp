/*
 * Turns a review into mail text and takes the sending account from the settings.
 */
#include "feedback/review_mail.h"

namespace zeph::feedback {

namespace {

std::string with_crlf(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\r\n";
            // A CR LF pair counts as one break, so it is not doubled.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

// Breaks are dropped, not replaced, so that a name or address stays on its labelled line.
std::string one_line(const std::string& text)
{
    std::string line;
    for (char c : text) {
        if (c != '\r' && c != '\n')
            line += c;
    }
    return line;
}

} // namespace

// The body must depend on the arguments alone: the review window compares bodies to recognise a
// mail that may already have gone, and a time stamp here would defeat that.
MailMessage review_mail(const std::string& caption, const ReviewedSite& site, const std::string& level,
    const std::string& comment)
{
    // The caption names no site: the publisher needs these two lines to act on a review.
    std::string body = "点评窗口的标题是：" + caption + "\r\n";
    body += "网站名称：" + one_line(site.name) + "\r\n";
    body += "网站地址：" + one_line(site.address) + "\r\n";
    body += "星星等级评价：" + level + "\r\n";
    body += "点评内容：" + with_crlf(comment);
    return { review_subject, body };
}

MailAccount review_account(const Settings& settings)
{
    return { settings.mail_server, settings.mail_port, settings.mail_account, settings.mail_password,
        settings.mail_recipient };
}

} // namespace zeph::feedback
