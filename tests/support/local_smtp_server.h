#pragma once

// tests/support/smtp_server.py as a child process: an SMTP server on 127.0.0.1 that keeps each
// mail it takes as decoded files in a directory of its own.

#include "support/headless_app.h"

#include <glib.h>

#include <string>
#include <vector>

namespace zeph::test {

class LocalSmtpServer {
public:
    enum class Tls { None, StartTls, RefuseStartTls, Implicit };
    struct Options {
        std::string user {}; // empty: no AUTH asked for
        std::string password {};
        Tls tls = Tls::None;
        bool drop_at_data = false;
        bool silent = false; // takes connections and never greets
        std::string refused_recipient {};
        std::string data_reply {}; // the answer to a whole mail, which is then not kept
        double late_answer_seconds = 0; // the mail is kept, its answer comes this late
    };

    // AUTH required, no TLS.
    LocalSmtpServer(const std::string& user, const std::string& password);
    explicit LocalSmtpServer(const Options&);
    ~LocalSmtpServer();
    LocalSmtpServer(const LocalSmtpServer&) = delete;
    LocalSmtpServer& operator=(const LocalSmtpServer&) = delete;

    // 0 when the server did not start.
    int port() const { return m_port; }
    // The PEM file of the server's self-signed certificate, when it speaks TLS (where the script
    // writes it by default).
    std::string certificate() const { return m_dir.path() + "/server.pem"; }
    // Names of the mails taken so far.
    std::vector<std::string> messages() const;
    // "subject", "body", "envelope" or "tls" of a mail, as Python's email package decoded it.
    std::string part(const std::string& message, const std::string& what) const;
    // One line per AUTH attempt: "tls" or "clear".
    std::string auth_log() const;

private:
    TempDir m_dir;
    GPid m_pid = 0;
    int m_port = 0;
};

} // namespace zeph::test
