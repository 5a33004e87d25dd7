#pragma once

#include "platform/mail_sender.h"

#include <string>

namespace zeph {

// SMTP through libcurl on a worker thread; STARTTLS when the server offers it.
class CurlMailSender final : public MailSender {
public:
    void send(const MailAccount&, const MailMessage&, std::function<void(MailResult)> done) override;
};

// The whole message as sent: headers (UTF-8 charset, subject encoded when not ASCII) and body.
std::string compose_mail(const MailAccount&, const MailMessage&);

} // namespace zeph
