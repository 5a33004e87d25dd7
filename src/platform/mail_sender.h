#pragma once

#include <functional>
#include <string>

namespace zeph {

struct MailAccount {
    std::string server;
    int port = 25;
    std::string account; // user name, sender address and sender name
    std::string password;
    std::string recipient;
    bool configured() const { return !server.empty() && !account.empty() && !recipient.empty(); }
};

struct MailMessage {
    std::string subject; // UTF-8
    std::string body; // UTF-8, CR LF line ends
};

// Why a mail was not sent, so that the user can act on it.
enum class MailFailure {
    None,
    NotConfigured,
    LibraryMissing, // libcurl could not be opened
    Unreachable, // no connection to the server
    TimedOut,
    TlsUnavailable, // TLS is needed and the server offers none
    TlsRefused, // the server offered STARTTLS and then refused it
    CertificateUntrusted,
    TlsFailed, // the handshake broke down
    LoginRefused,
    SenderRefused,
    RecipientRefused,
    MessageRefused,
    Deferred, // the server answered "try again later" (a 4xx reply) to the sender, a recipient or the mail
    // The server took the whole mail but its answer to it never came: it may well be delivered.
    MaybeSent,
    ConnectionLost,
    Other,
};

struct MailResult {
    bool accepted = false; // the server took the message
    std::string error; // the cause in words; never holds the password
    MailFailure failure = MailFailure::None;
};

// Sends one text mail off the UI thread; `done` runs on the UI thread. The mail goes out over TLS
// whenever the server offers it or a password is set; it is never sent in clear after that.
class MailSender {
public:
    virtual ~MailSender() = default;
    virtual void send(const MailAccount&, const MailMessage&, std::function<void(MailResult)> done) = 0;
};

} // namespace zeph
