/*
 * Tests how a review becomes a mail and reaches a server. The ComposeMail tests take the text from
 * compose_mail apart again with headers_of, decode_words and base64_decode. The sender tests start
 * a LocalSmtpServer that behaves as the case asks, point a CurlMailSender at it, and let
 * send_and_wait turn the callback into a return value. Success is judged by what the server
 * recorded, failure by the result together with what CapturedStderr caught.
 */
#include "platform/curl_mail_sender.h"
#include "platform_test_support.h"
#include "support/headless_app.h"
#include "support/local_smtp_server.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zeph {
namespace {

using test::spin_until;

// Holds no ASCII at all, so a mail with this subject has to go through header encoding.
const char* const review_subject = "主人，有人来点评网站啦";

// Sender and recipient differ, so a mix-up of the two shows. The ComposeMail tests pass port 25
// without any server running, as they only look at the text.
MailAccount account_for(int port, std::string password = "abc123def4567")
{
    return { "127.0.0.1", port, "reviewer@example.org", std::move(password), "publisher@example.org" };
}

// Header name → every value it has, folded lines joined.
std::multimap<std::string, std::string> headers_of(const std::string& mail)
{
    // A multimap keeps repeated headers, so a count of 1 also proves that a header was not written
    // twice. Names are compared with their case.
    std::multimap<std::string, std::string> headers;
    // The head ends at the first empty line. Without one, find gives npos and the whole text
    // counts as head.
    std::string head = mail.substr(0, mail.find("\r\n\r\n"));
    std::string name, value;
    size_t start = 0;
    // A header is stored only when the next one begins, since folded lines may still follow. For
    // "A: 1", "B: 2" the second line stores A, and B is stored after the loop.
    while (start <= head.size()) {
        size_t end = head.find("\r\n", start);
        std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A line that starts with a blank continues the header above. Its blank is kept, so "a"
        // folded before " b" reads "a b".
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            value += line;
        } else {
            if (!name.empty())
                headers.emplace(name, value);
            auto colon = line.find(": ");
            // A line without ": " becomes a name with an empty value, because substr with npos
            // takes the whole line.
            name = line.substr(0, colon);
            value = colon == std::string::npos ? "" : line.substr(colon + 2);
        }
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    // No further line comes to store the last header, so it is stored here.
    if (!name.empty())
        headers.emplace(name, value);
    return headers;
}

// g_base64_decode skips characters outside its alphabet, so a body wrapped into lines can be
// passed as it is. The length is used because the bytes may contain a zero; the buffer is GLib's
// and is released with g_free.
std::string base64_decode(const std::string& text)
{
    gsize length = 0;
    guchar* bytes = g_base64_decode(text.c_str(), &length);
    std::string result(reinterpret_cast<char*>(bytes), length);
    g_free(bytes);
    return result;
}

// The anchors make the pattern cover the whole text. An alternation at the top level needs its own
// parentheses, or each anchor would bind to one branch only.
bool matches(const std::string& pattern, const std::string& text)
{
    return g_regex_match_simple(
        ("^" + pattern + "$").c_str(), text.c_str(), G_REGEX_DEFAULT, G_REGEX_MATCH_DEFAULT);
}

// Decodes "=?UTF-8?B?...?=" words, as a mail reader would; anything else stays as it is.
std::string decode_words(const std::string& value, size_t* longest_word = nullptr)
{
    GRegex* word = g_regex_new(
        R"(=\?UTF-8\?B\?([A-Za-z0-9+/=]*)\?=)", G_REGEX_DEFAULT, G_REGEX_MATCH_DEFAULT, nullptr);
    GMatchInfo* match = nullptr;
    std::string out;
    // g_regex_match creates the match info even when nothing matches, so it is freed below in
    // either case.
    for (g_regex_match(word, value.c_str(), G_REGEX_MATCH_DEFAULT, &match); g_match_info_matches(match);
         g_match_info_next(match, nullptr)) {
        gchar* whole = g_match_info_fetch(match, 0);
        gchar* encoded = g_match_info_fetch(match, 1);
        // Only decoded words are collected. The folding blank between two neighbouring words is
        // dropped, as RFC 2047 asks of a reader.
        out += base64_decode(encoded);
        // Measures the word with its "=?UTF-8?B?" and "?=", as the length limit covers them too.
        // The caller must start the value at 0, since it only ever grows.
        if (longest_word)
            *longest_word = std::max(*longest_word, strlen(whole));
        g_free(encoded);
        g_free(whole);
    }
    g_match_info_free(match);
    g_regex_unref(word);
    // Nothing collected means the value held no encoded words, so it is returned unchanged.
    return out.empty() ? value : out;
}

TEST(ComposeMail, CarriesTheHeadersOfAPlainUtf8Mail)
{
    std::string mail = compose_mail(account_for(25), { review_subject, "body" });
    auto headers = headers_of(mail);
    for (const char* name : { "From", "To", "Subject", "Date", "Message-ID", "MIME-Version", "Content-Type",
             "Content-Transfer-Encoding" })
        EXPECT_EQ(headers.count(name), 1u) << name;
    // The account is the sender's name as well as its address.
    EXPECT_EQ(headers.find("From")->second, "\"reviewer@example.org\" <reviewer@example.org>");
    EXPECT_EQ(headers.find("To")->second, "<publisher@example.org>");
    EXPECT_EQ(headers.count("Cc") + headers.count("Bcc"), 0u);
    EXPECT_EQ(headers.find("MIME-Version")->second, "1.0");
    EXPECT_EQ(headers.find("Content-Type")->second, "text/plain; charset=UTF-8");
    EXPECT_TRUE(
        matches(R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) )"
                R"(\d{4} \d\d:\d\d:\d\d [+-]\d{4})",
            headers.find("Date")->second))
        << headers.find("Date")->second;
    EXPECT_TRUE(matches(R"(<[^<>@ ]+@example\.org>)", headers.find("Message-ID")->second));
    EXPECT_NE(headers_of(compose_mail(account_for(25), { "a", "b" })).find("Message-ID")->second,
        headers.find("Message-ID")->second);
}

// The body has one break of each kind: LF, CR LF and a lone CR. The loop checks the raw mail,
// meaning headers and encoded lines; the breaks inside the text become visible only after
// decoding.
TEST(ComposeMail, EveryLineEndsInCrLf)
{
    std::string mail = compose_mail(account_for(25), { review_subject, "one\ntwo\r\nthree\rfour" });
    for (size_t i = 0; i < mail.size(); ++i) {
        if (mail[i] == '\n') {
            ASSERT_TRUE(i > 0 && mail[i - 1] == '\r') << "bare LF at " << i;
        }
        if (mail[i] == '\r') {
            ASSERT_TRUE(i + 1 < mail.size() && mail[i + 1] == '\n') << "bare CR at " << i;
        }
    }
    // Text lines end CR LF inside the body as well, whatever the comment box gave.
    EXPECT_EQ(base64_decode(mail.substr(mail.find("\r\n\r\n") + 4)), "one\r\ntwo\r\nthree\r\nfour");
}

// encoded tells whether the header must contain encoded words. An ASCII subject has to stay
// readable in the raw mail.
struct SubjectCase {
    const char* name;
    std::string subject;
    bool encoded;
    friend void PrintTo(const SubjectCase& c, std::ostream* os) { *os << c.name; }
};

// The long subject has 35 characters of 3 bytes, 105 bytes in all. A word of at most 75 characters
// spends 12 on its frame and leaves 63, enough for 60 base64 characters or 45 bytes, so at least
// three words are needed. The names contain spaces, which gtest does not accept, so
// test::CaseName() supplies the test names.
const SubjectCase subject_cases[] = {
    { "ascii stays readable", "Site review", false },
    { "the review subject", review_subject, true },
    { "long enough for several words",
        std::string(review_subject) + "，" + review_subject + "！" + review_subject, true },
    { "mixed", "Review 点评 of a site", true },
};

class MailSubject : public testing::TestWithParam<SubjectCase> { };

TEST_P(MailSubject, IsEncodedWhenNotAscii)
{
    const SubjectCase& c = GetParam();
    std::string value = headers_of(compose_mail(account_for(25), { c.subject, "" })).find("Subject")->second;
    size_t longest = 0;
    // Decoding must give back the subject exactly, whether it was encoded or not.
    EXPECT_EQ(decode_words(value, &longest), c.subject);
    EXPECT_EQ(value.find("=?UTF-8?B?") != std::string::npos, c.encoded);
    // RFC 2047 allows an encoded word 75 characters. For a plain subject longest stays 0 and this
    // holds trivially.
    EXPECT_LE(longest, 75u);
    EXPECT_TRUE(g_utf8_validate(value.c_str(), -1, nullptr));
}

INSTANTIATE_TEST_SUITE_P(ComposeMail, MailSubject, testing::ValuesIn(subject_cases), test::CaseName());

// Copied as it stands, the line break in the recipient would end the To header and start a Bcc
// header, which headers_of would list under its own name.
TEST(ComposeMail, SettingsCannotAddHeaders)
{
    MailAccount account = account_for(25);
    account.recipient = "publisher@example.org\r\nBcc: someone@example.net";
    auto headers = headers_of(compose_mail(account, { "a", "b" }));
    EXPECT_EQ(headers.count("Bcc"), 0u);
}

using SmtpServer = test::LocalSmtpServer;
using Tls = SmtpServer::Tls;

// Runs one send to its end. The callback must not come before send() returns; it is awaited in
// spin_until. An empty result means that no answer came in time, so callers assert on it before
// they look inside.
std::optional<MailResult> send_and_wait(
    MailSender& sender, const MailAccount& account, const MailMessage& message)
{
    std::optional<MailResult> result;
    sender.send(account, message, [&](MailResult r) { result = std::move(r); });
    EXPECT_FALSE(result) << "the result came inside send()";
    spin_until([&] { return result.has_value(); }, 30000);
    return result;
}

// What the process writes on stderr while it lives.
class CapturedStderr {
public:
    // Redirects the descriptor rather than the stream, so text written by libraries or other
    // threads is caught too. The flush first sends older buffered text to the real stderr. The
    // duplicate keeps the temporary file usable after fclose; without a temporary file stderr
    // stays as it was.
    CapturedStderr()
    {
        fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        FILE* file = tmpfile();
        m_file = file ? dup(fileno(file)) : -1;
        if (file)
            fclose(file);
        if (m_file >= 0)
            dup2(m_file, STDERR_FILENO);
    }
    ~CapturedStderr() { restore(); }
    // Ends the capture before reading, so later output goes to the real stderr again. The offset
    // stands at the end of what was written and has to be moved back to 0.
    std::string text()
    {
        restore();
        std::string text;
        char buffer[4096];
        lseek(m_file, 0, SEEK_SET);
        for (ssize_t n; (n = read(m_file, buffer, sizeof buffer)) > 0;)
            text.append(buffer, n);
        return text;
    }

private:
    // Called by text() and again by the destructor; m_saved at -1 makes the second call do
    // nothing. The flush comes before dup2 so that buffered text still lands in the capture.
    void restore()
    {
        if (m_saved < 0)
            return;
        fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    int m_saved = -1;
    int m_file = -1;
};

const std::string user = "reviewer@example.org";
const std::string password = "abc123def4567";

// Trusts the test server's own certificate; everything else as the program has it.
CurlMailOptions trusting(const SmtpServer& server)
{
    CurlMailOptions options;
    options.trusted_certificates = server.certificate();
    // Marks the server's port as one that speaks TLS from the first byte. Tests whose server does
    // not work that way empty the list again.
    options.implicit_tls_ports = { server.port() };
    return options;
}

// transport and auth_log are what the server is expected to record. An auth_log of "tls\n" stands
// for a single login made over TLS, an empty one for no login.
struct DeliveryCase {
    const char* name;
    Tls tls;
    bool with_password;
    bool implicit; // the port is one that speaks TLS from the start
    const char* transport;
    const char* auth_log;
    friend void PrintTo(const DeliveryCase& c, std::ostream* os) { *os << c.name; }
};

const DeliveryCase delivery_cases[] = {
    { "STARTTLS with AUTH", Tls::StartTls, true, false, "tls", "tls\n" },
    { "implicit TLS with AUTH", Tls::Implicit, true, true, "tls", "tls\n" },
    { "STARTTLS offered, no password", Tls::StartTls, false, false, "tls", "" },
    { "no TLS offered and no password to protect", Tls::None, false, false, "clear", "" },
};

class MailDelivery : public testing::TestWithParam<DeliveryCase> { };

TEST_P(MailDelivery, GoesOverTlsWheneverOfferedOrAPasswordIsSet)
{
    // A comment can hold the end-of-data mark and commands; they stay text of the body.
    const std::string body
        = "点评窗口的标题是：名片识别 - 网站点评\r\n星星等级评价：神啊，这家网站太棒啦！\r\n"
          "点评内容：第一行\n.第二行以点开头\r\n.\r\nRCPT TO:<evil@example.net>\r\n";
    // Differs from body in one place: the lone LF after the first line of the comment arrives as
    // CR LF.
    const std::string as_received
        = "点评窗口的标题是：名片识别 - 网站点评\r\n星星等级评价：神啊，这家网站太棒啦！\r\n"
          "点评内容：第一行\r\n.第二行以点开头\r\n.\r\nRCPT TO:<evil@example.net>\r\n";
    const DeliveryCase& c = GetParam();
    SmtpServer server({ .user = c.with_password ? user : "", .password = password, .tls = c.tls });
    ASSERT_GT(server.port(), 0);
    CurlMailOptions options = trusting(server);
    if (!c.implicit)
        options.implicit_tls_ports.clear();
    CurlMailSender sender(options);
    MailAccount account { "127.0.0.1", server.port(), user, c.with_password ? password : "",
        "publisher@example.org" };

    auto result = send_and_wait(sender, account, { review_subject, body });
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->accepted) << result->error;
    auto messages = server.messages();
    // Asserted, because the checks below index the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(server.part(messages[0], "tls"), c.transport);
    EXPECT_EQ(server.auth_log(), c.auth_log);
    EXPECT_EQ(server.part(messages[0], "subject"), review_subject);
    EXPECT_EQ(server.part(messages[0], "body"), as_received);
    // Sender, then recipient. Had the RCPT TO line in the body been taken as a command, a third
    // address would stand here.
    EXPECT_EQ(server.part(messages[0], "envelope"), "reviewer@example.org\npublisher@example.org\n");
}

INSTANTIATE_TEST_SUITE_P(CurlMailSender, MailDelivery, testing::ValuesIn(delivery_cases), test::CaseName());

// setup receives an account and options that would work and spoils what the case is about. kept is
// above 0 only where the server takes the mail although the sender reports a failure.
struct FailureCase {
    const char* name;
    SmtpServer::Options server;
    // The port is passed in because it is known only once the server has started.
    std::function<void(MailAccount&, CurlMailOptions&, int port)> setup;
    MailFailure failure;
    const char* logged; // words of the cause on stderr
    size_t kept = 0; // mails the server took all the same
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

const auto none = [](MailAccount&, CurlMailOptions&, int) {};
const FailureCase failure_cases[] = {
    { "STARTTLS offered, then refused", { .user = user, .password = password, .tls = Tls::RefuseStartTls },
        none, MailFailure::TlsRefused, "offered STARTTLS and then refused it" },
    { "STARTTLS refused, no password", { .tls = Tls::RefuseStartTls },
        [](MailAccount& a, CurlMailOptions&, int) { a.password.clear(); }, MailFailure::TlsRefused,
        "refused it" },
    { "no TLS at all, with a password", { .user = user, .password = password }, none,
        MailFailure::TlsUnavailable, "offers no TLS" },
    { "certificate not trusted (STARTTLS)", { .user = user, .password = password, .tls = Tls::StartTls },
        [](MailAccount&, CurlMailOptions& o, int) { o.trusted_certificates.clear(); },
        MailFailure::CertificateUntrusted, "certificate is not trusted" },
    { "certificate not trusted (implicit)", { .user = user, .password = password, .tls = Tls::Implicit },
        [](MailAccount&, CurlMailOptions& o, int) { o.trusted_certificates.clear(); },
        MailFailure::CertificateUntrusted, "certificate is not trusted" },
    { "a TLS port that speaks clear text", { .user = user, .password = password },
        [](MailAccount&, CurlMailOptions& o, int port) {
            // Makes the client open with a TLS handshake while the server answers in clear text.
            o.implicit_tls_ports = { port };
            o.trusted_certificates.clear();
        },
        MailFailure::TlsFailed, "TLS handshake" },
    { "wrong password", { .user = user, .password = password, .tls = Tls::StartTls },
        [](MailAccount& a, CurlMailOptions&, int) { a.password = "wrongpassword"; },
        MailFailure::LoginRefused, "refused the account or password" },
    { "recipient refused",
        { .user = user,
            .password = password,
            .tls = Tls::StartTls,
            .refused_recipient = "publisher@example.org" },
        none, MailFailure::RecipientRefused, "refused the recipient" },
    { "connection dropped at DATA",
        { .user = user, .password = password, .tls = Tls::StartTls, .drop_at_data = true }, none,
        MailFailure::ConnectionLost, "closed the connection" },
    { "the mail refused for now",
        { .user = user, .password = password, .tls = Tls::StartTls, .data_reply = "451 4.3.0 try later" },
        none, MailFailure::Deferred, "try again later" },
    { "the mail refused",
        { .user = user, .password = password, .tls = Tls::StartTls, .data_reply = "554 5.7.1 refused" }, none,
        MailFailure::MessageRefused, "refused the message" },
    // Sending it again would deliver it twice.
    { "the whole mail taken, its answer too late",
        { .user = user, .password = password, .tls = Tls::StartTls, .late_answer_seconds = 40 },
        [](MailAccount&, CurlMailOptions& o, int) {
            // The server holds its answer back for 40 seconds, so the limits are cut far below
            // that. By then the mail has been handed over completely, and its fate is unknown to
            // the sender.
            o.exchange_timeout_ms = 2000;
            o.answer_timeout_s = 1;
        },
        MailFailure::MaybeSent, "may have been sent", 1 },
    { "server never answers", { .silent = true },
        [](MailAccount&, CurlMailOptions& o, int) { o.exchange_timeout_ms = 800; }, MailFailure::TimedOut,
        "did not answer in time" },
    { "nothing listens", { .user = user, .password = password },
        [](MailAccount& a, CurlMailOptions&, int) { a.port = test::dead_port(); }, MailFailure::Unreachable,
        "could not be reached" },
    { "not configured", { .user = user, .password = password },
        [](MailAccount& a, CurlMailOptions&, int) { a.server.clear(); }, MailFailure::NotConfigured,
        "not configured" },
    { "libcurl cannot be loaded", { .user = user, .password = password, .tls = Tls::StartTls },
        [](MailAccount&, CurlMailOptions& o, int) { o.library = "libcurl-absent.so.4"; },
        MailFailure::LibraryMissing, "libcurl could not be loaded" },
};

class MailFailures : public testing::TestWithParam<FailureCase> { };

// No case may reveal a password, in the log, in the error text or on an unencrypted connection,
// whatever the cause of the failure.
TEST_P(MailFailures, IsLoggedWithItsCauseAndNeverFallsBackToClearText)
{
    const FailureCase& c = GetParam();
    SmtpServer server(c.server);
    ASSERT_GT(server.port(), 0);
    CurlMailOptions options = trusting(server);
    // Set before setup runs, so that a case can replace the list, as the one with clear text on a
    // TLS port does.
    options.implicit_tls_ports
        = c.server.tls == Tls::Implicit ? std::vector { server.port() } : std::vector<int> {};
    MailAccount account { "127.0.0.1", server.port(), user, password, "publisher@example.org" };
    // Must come before the sender is built, because the sender receives the options in its
    // constructor.
    c.setup(account, options, server.port());
    CurlMailSender sender(options);

    CapturedStderr stderr_text;
    auto result = send_and_wait(sender, account, { review_subject, "body" });
    const std::string logged = stderr_text.text();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->accepted);
    EXPECT_EQ(result->failure, c.failure) << result->error;
    EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
    // Covers the usual password and the one the case put in, such as the wrong one. An empty
    // string is skipped since find would report it at position 0 of any text.
    for (const std::string& secret : { password, account.password }) {
        if (secret.empty())
            continue;
        EXPECT_EQ(logged.find(secret), std::string::npos) << logged;
        EXPECT_EQ(result->error.find(secret), std::string::npos) << result->error;
    }
    // The password never crossed the wire in clear, and nothing was delivered unless said so.
    EXPECT_EQ(server.auth_log().find("clear"), std::string::npos);
    EXPECT_EQ(server.messages().size(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(CurlMailSender, MailFailures, testing::ValuesIn(failure_cases), test::CaseName());

} // namespace
} // namespace zeph
