#pragma once

#include "platform/mail_sender.h"

#include <string>
#include <vector>

namespace zeph {

struct CurlMailOptions {
    std::string library = "libcurl.so.4"; // opened on the first send
    std::string trusted_certificates; // a PEM file of CAs; empty: the system's store
    std::vector<int> implicit_tls_ports = { 465 };
    // Off the UI thread a slow server costs nothing visible, so these are generous.
    long connect_timeout_ms = 10000;
    long exchange_timeout_ms = 60000;
    // For each answer of the server, and for the one to QUIT after a failure, which the exchange's
    // limit does not cover: without it a server that stops answering holds the sender 120 s more.
    long answer_timeout_s = 10;
};

// SMTP through libcurl on a worker thread. TLS is required when a password is set or the server
// offers STARTTLS; implicit TLS on the ports that speak it. Every failure is logged on stderr.
class CurlMailSender final : public MailSender {
public:
    CurlMailSender() = default;
    explicit CurlMailSender(CurlMailOptions options)
        : m_options(std::move(options))
    {
    }
    void send(const MailAccount&, const MailMessage&, std::function<void(MailResult)> done) override;

private:
    CurlMailOptions m_options;
};

// The whole message as sent: headers (UTF-8 charset, subject encoded when not ASCII) and body.
std::string compose_mail(const MailAccount&, const MailMessage&);

} // namespace zeph
