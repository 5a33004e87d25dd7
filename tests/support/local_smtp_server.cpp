/*
 * Runs the Python mail server as a child process and turns Options into its command-line flags.
 * The constructor blocks until the child prints its port, so port() is final once the object
 * exists. After that the two share only the directory: the child writes files there and the
 * accessors read them. The destructor ends the child.
 */
#include "support/local_smtp_server.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zeph::test {

LocalSmtpServer::LocalSmtpServer(const std::string& user, const std::string& password)
    : LocalSmtpServer(Options { .user = user, .password = password })
{
}

LocalSmtpServer::LocalSmtpServer(const Options& options)
{
    std::string script = std::string(ZEPH_TEST_SOURCE_DIR) + "/support/smtp_server.py";
    std::vector<std::string> args = { "/usr/bin/python3", script, "--dir", m_dir.path() };
    if (!options.user.empty())
        args.insert(args.end(), { "--user", options.user, "--password", options.password });
    // Indexed by the value of Tls, so both lists must keep the same order: RefuseStartTls is 2 and
    // picks "refuse-starttls".
    static const char* const tls_modes[] = { "none", "starttls", "refuse-starttls", "implicit" };
    if (options.tls != Tls::None)
        args.insert(args.end(), { "--tls", tls_modes[static_cast<int>(options.tls)] });
    if (options.drop_at_data)
        args.insert(args.end(), { "--drop-at", "DATA" });
    if (options.silent)
        args.push_back("--silent");
    if (!options.refused_recipient.empty())
        args.insert(args.end(), { "--refuse-recipient", options.refused_recipient });
    if (!options.data_reply.empty())
        args.insert(args.end(), { "--data-reply", options.data_reply });
    const std::string late = std::to_string(options.late_answer_seconds);
    if (options.late_answer_seconds > 0)
        args.insert(args.end(), { "--late-answer", late });
    // These pointers lead into the strings of `args`, which must not change until the spawn is
    // done.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out = -1;
    // Without DO_NOT_REAP_CHILD GLib would reap the child itself, and the destructor's waitpid()
    // would have nothing to wait for.
    if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr,
            &m_pid, nullptr, &out, nullptr, nullptr))
        return;
    // The first line is the port; a server that does not start in time leaves it 0.
    std::string line;
    pollfd ready { out, POLLIN, 0 };
    char c = 0;
    // The 10 seconds apply to each byte, not the whole line. End of output also ends the loop, as
    // when the script exits early.
    while (line.find('\n') == std::string::npos && poll(&ready, 1, 10000) > 0 && read(out, &c, 1) == 1)
        line += c;
    close(out);
    m_port = std::atoi(line.c_str());
}

LocalSmtpServer::~LocalSmtpServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Waits for the exit, so the child is gone before `m_dir` is destroyed.
        waitpid(m_pid, nullptr, 0);
    }
}

std::vector<std::string> LocalSmtpServer::messages() const
{
    std::vector<std::string> names;
    // Directory order is unspecified: a test that expects several mails must not rely on their
    // sequence. Each name fits part() as it is.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.path())) {
        if (entry.path().extension() == ".eml")
            names.push_back(entry.path().stem());
    }
    return names;
}

std::string LocalSmtpServer::auth_log() const { return LocalFileSystem().read(m_dir.path() + "/auth.log"); }

std::string LocalSmtpServer::part(const std::string& message, const std::string& what) const
{
    return LocalFileSystem().read(m_dir.path() + "/" + message + "." + what);
}

} // namespace zeph::test
