#pragma once

// tests/support/smtp_server.py as a child process: an SMTP server on 127.0.0.1 that requires AUTH
// and keeps each mail it takes as decoded files in a directory of its own.

#include "support/headless_app.h"

#include <glib.h>

#include <string>
#include <vector>

namespace zeph::test {

class LocalSmtpServer {
public:
    LocalSmtpServer(const std::string& user, const std::string& password);
    ~LocalSmtpServer();
    LocalSmtpServer(const LocalSmtpServer&) = delete;
    LocalSmtpServer& operator=(const LocalSmtpServer&) = delete;

    // 0 when the server did not start.
    int port() const { return m_port; }
    // Names of the mails taken so far.
    std::vector<std::string> messages() const;
    // "subject", "body" or "envelope" of a mail, as Python's email package decoded it.
    std::string part(const std::string& message, const std::string& what) const;

private:
    TempDir m_dir;
    GPid m_pid = 0;
    int m_port = 0;
};

} // namespace zeph::test
