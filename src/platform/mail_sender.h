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
    std::string body;    // UTF-8, CR LF line ends
};

struct MailResult {
    bool accepted = false; // the server took the message
    std::string error;     // for the user: never holds the password
};

// Sends one text mail off the UI thread; `done` runs on the UI thread.
class MailSender {
public:
    virtual ~MailSender() = default;
    virtual void send(const MailAccount&, const MailMessage&, std::function<void(MailResult)> done) = 0;
};

} // namespace zeph
