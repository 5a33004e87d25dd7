#include "platform/curl_mail_sender.h"

#include "platform/curl_library.h"

#include <gio/gio.h>

#include <algorithm>
#include <cstring>

namespace zeph {

namespace {

bool is_ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
}

// A header value stays on its line whatever a setting holds.
std::string one_line(std::string_view text)
{
    std::string line;
    for (char c : text) {
        if (c != '\r' && c != '\n')
            line += c;
    }
    return line;
}

std::string base64(std::string_view bytes)
{
    gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string result = encoded;
    g_free(encoded);
    return result;
}

// RFC 2047 encoded words of at most 75 characters, split between characters, folded.
std::string encoded_words(std::string_view utf8)
{
    constexpr size_t chunk = 45; // 60 characters of base64 plus the 12 of the frame
    std::string words;
    size_t start = 0;
    while (start < utf8.size()) {
        size_t end = std::min(start + chunk, utf8.size());
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        if (!words.empty())
            words += "\r\n ";
        words += "=?UTF-8?B?" + base64(utf8.substr(start, end - start)) + "?=";
        start = end;
    }
    return words;
}

// Every line end as CR LF, whatever the comment box gave.
std::string crlf_lines(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// Base64 in lines of 76: no line-length limit and no 8BITMIME needed, whatever the comment.
std::string base64_body(std::string_view bytes)
{
    std::string encoded = base64(bytes);
    std::string lines;
    for (size_t i = 0; i < encoded.size(); i += 76)
        lines += encoded.substr(i, 76) + "\r\n";
    return lines;
}

// The date header in English whatever the locale, as RFC 5322 wants it.
std::string mail_date()
{
    static const char* const days[] = { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
    static const char* const months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    GDateTime* now = g_date_time_new_now_local();
    gchar* rest = g_date_time_format(now, "%d %%s %Y %H:%M:%S %z");
    gchar* date = g_strdup_printf(rest, months[g_date_time_get_month(now) - 1]);
    std::string result = std::string(days[g_date_time_get_day_of_week(now) - 1]) + ", " + date;
    g_free(date);
    g_free(rest);
    g_date_time_unref(now);
    return result;
}

std::string message_id(const std::string& account)
{
    auto at = account.rfind('@');
    std::string domain = at == std::string::npos ? "zephbrowser.invalid" : account.substr(at + 1);
    gchar* unique = g_uuid_string_random();
    std::string id = "<" + std::string(unique) + "@" + domain + ">";
    g_free(unique);
    return id;
}

struct Upload {
    std::string bytes;
    size_t sent = 0;
};

size_t read_upload(char* buffer, size_t size, size_t count, void* data)
{
    auto* upload = static_cast<Upload*>(data);
    size_t n = std::min(size * count, upload->bytes.size() - upload->sent);
    std::memcpy(buffer, upload->bytes.data() + upload->sent, n);
    upload->sent += n;
    return n;
}

// What the exchange showed: the server's offer and the last command sent. Only known verbs
// are kept, since the lines after AUTH carry the credentials.
struct Exchange {
    bool starttls_offered = false;
    std::string last_command;
    int last_reply = 0;
    bool quitting = false;
};

bool starts_with_word(std::string_view line, std::string_view word)
{
    if (line.size() < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (g_ascii_toupper(line[i]) != word[i])
            return false;
    }
    return line.size() == word.size() || !g_ascii_isalnum(line[word.size()]);
}

int watch_exchange(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    auto* exchange = static_cast<Exchange*>(user);
    std::string_view text(data, size);
    // The QUIT that closes a failed exchange would hide the reply that failed it.
    if (exchange->quitting)
        return 0;
    if (type == CURLINFO_HEADER_IN) {
        for (size_t start = 0; start < text.size();) {
            size_t end = std::min(text.find('\n', start), text.size());
            std::string_view line = text.substr(start, end - start);
            if (line.size() > 4 && line.substr(0, 3) == "250" && starts_with_word(line.substr(4), "STARTTLS"))
                exchange->starttls_offered = true;
            if (line.size() >= 3 && g_ascii_isdigit(line[0]) && g_ascii_isdigit(line[1])
                && g_ascii_isdigit(line[2]))
                exchange->last_reply = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
            start = end + 1;
        }
    } else if (type == CURLINFO_HEADER_OUT) {
        for (const char* verb : { "EHLO", "HELO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA" }) {
            if (starts_with_word(text, verb))
                exchange->last_command = verb;
        }
        exchange->quitting = starts_with_word(text, "QUIT");
    }
    return 0;
}

enum class Tls { Required, OnlyIfOffered };

struct Attempt {
    CURLcode code = CURLE_OK;
    Exchange exchange;
    std::string detail;
    bool whole_mail_sent = false; // every byte of the mail went out after DATA
};

std::string smtp_url(const MailAccount& account, bool implicit_tls)
{
    std::string host = account.server;
    if (host.find(':') != std::string::npos && host.front() != '[')
        host = "[" + host + "]"; // an IPv6 address
    return (implicit_tls ? "smtps://" : "smtp://") + host + ":" + std::to_string(account.port);
}

Attempt attempt(const CurlLibrary& curl, const CurlMailOptions& options, const MailAccount& account,
    const std::string& mail, bool implicit_tls, Tls tls)
{
    Attempt result;
    CURL* handle = curl.easy_init();
    if (!handle) {
        result.code = CURLE_OUT_OF_MEMORY;
        return result;
    }
    Upload upload { mail };
    char detail[CURL_ERROR_SIZE] = "";
    const std::string url = smtp_url(account, implicit_tls);
    const std::string from = "<" + one_line(account.account) + ">";
    curl_slist* recipients = curl.slist_append(nullptr, ("<" + one_line(account.recipient) + ">").c_str());
    const bool credentials = !account.password.empty();

    bool set = true;
    auto option = [&](CURLoption name, auto value) {
        set = curl.easy_setopt(handle, name, value) == CURLE_OK && set;
    };
    option(CURLOPT_URL, url.c_str());
    option(CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    option(CURLOPT_PROXY, ""); // no proxy from the environment
    option(CURLOPT_USE_SSL, static_cast<long>(tls == Tls::Required ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    option(CURLOPT_SSL_VERIFYPEER, 1L);
    option(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.trusted_certificates.empty())
        option(CURLOPT_CAINFO, options.trusted_certificates.c_str());
    // Without a password there is no AUTH; the server decides whether it takes the mail.
    if (credentials) {
        option(CURLOPT_USERNAME, account.account.c_str());
        option(CURLOPT_PASSWORD, account.password.c_str());
    }
    option(CURLOPT_MAIL_FROM, from.c_str());
    option(CURLOPT_MAIL_RCPT, recipients);
    option(CURLOPT_UPLOAD, 1L);
    option(CURLOPT_READFUNCTION, read_upload);
    option(CURLOPT_READDATA, &upload);
    option(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.bytes.size()));
    option(CURLOPT_CONNECTTIMEOUT_MS, options.connect_timeout_ms);
    option(CURLOPT_TIMEOUT_MS, options.exchange_timeout_ms);
    option(CURLOPT_SERVER_RESPONSE_TIMEOUT, options.answer_timeout_s);
    option(CURLOPT_NOSIGNAL, 1L);
    option(CURLOPT_ERRORBUFFER, detail);
    option(CURLOPT_DEBUGFUNCTION, watch_exchange);
    option(CURLOPT_DEBUGDATA, &result.exchange);
    option(CURLOPT_VERBOSE, 1L);

    // A library that takes any of these only in part would not keep the promises above.
    result.code = set ? curl.easy_perform(handle) : CURLE_NOT_BUILT_IN;
    result.detail = *detail ? detail : curl.easy_strerror(result.code);
    result.whole_mail_sent = upload.sent == upload.bytes.size() && result.exchange.last_command == "DATA";
    curl.slist_free_all(recipients);
    curl.easy_cleanup(handle);
    return result;
}

MailFailure failure_of(const Attempt& attempt)
{
    // After the whole mail, only the server's answer tells whether it is taken; without one the
    // mail may be on its way, and sending it again may deliver it twice.
    if (attempt.code != CURLE_OK && attempt.whole_mail_sent && attempt.exchange.last_reply < 400)
        return MailFailure::MaybeSent;
    switch (attempt.code) {
    case CURLE_OK:
        return MailFailure::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return MailFailure::Unreachable;
    case CURLE_OPERATION_TIMEDOUT:
        return MailFailure::TimedOut;
    case CURLE_USE_SSL_FAILED:
        return attempt.exchange.starttls_offered ? MailFailure::TlsRefused : MailFailure::TlsUnavailable;
    case CURLE_PEER_FAILED_VERIFICATION:
        return MailFailure::CertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
        return MailFailure::TlsFailed;
    case CURLE_LOGIN_DENIED:
        return MailFailure::LoginRefused;
    default:
        break;
    }
    // A refusal answers the command it followed.
    if (attempt.exchange.last_reply >= 400) {
        const std::string& command = attempt.exchange.last_command;
        if (command == "AUTH" || attempt.exchange.last_reply == 530)
            return MailFailure::LoginRefused;
        if (attempt.exchange.last_reply < 500
            && (command == "MAIL" || command == "RCPT" || command == "DATA"))
            return MailFailure::Deferred;
        if (command == "MAIL")
            return MailFailure::SenderRefused;
        if (command == "RCPT")
            return MailFailure::RecipientRefused;
        if (command == "DATA")
            return MailFailure::MessageRefused;
    }
    switch (attempt.code) {
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
        return MailFailure::ConnectionLost;
    default:
        return MailFailure::Other;
    }
}

const char* describe(MailFailure failure)
{
    switch (failure) {
    case MailFailure::None:
        return "sent";
    case MailFailure::NotConfigured:
        return "the mail account is not configured (server, account and recipient in settings.ini)";
    case MailFailure::LibraryMissing:
        return "libcurl could not be loaded";
    case MailFailure::Unreachable:
        return "the mail server could not be reached";
    case MailFailure::TimedOut:
        return "the mail server did not answer in time";
    case MailFailure::TlsUnavailable:
        return "the mail server offers no TLS, and the password is not sent in clear";
    case MailFailure::TlsRefused:
        return "the mail server offered STARTTLS and then refused it";
    case MailFailure::CertificateUntrusted:
        return "the mail server's certificate is not trusted";
    case MailFailure::TlsFailed:
        return "the TLS handshake with the mail server failed";
    case MailFailure::LoginRefused:
        return "the mail server refused the account or password";
    case MailFailure::SenderRefused:
        return "the mail server refused the sender address";
    case MailFailure::RecipientRefused:
        return "the mail server refused the recipient";
    case MailFailure::MessageRefused:
        return "the mail server refused the message";
    case MailFailure::Deferred:
        return "the mail server asked to try again later";
    case MailFailure::MaybeSent:
        return "the mail server took the whole message but did not answer; it may have been sent";
    case MailFailure::ConnectionLost:
        return "the mail server closed the connection";
    case MailFailure::Other:
        break;
    }
    return "the mail could not be sent";
}

// One printable line, without the password, whatever the server or the library said.
std::string safe_line(std::string text, const std::string& password)
{
    if (!password.empty()) {
        for (size_t at; (at = text.find(password)) != std::string::npos;)
            text.replace(at, password.size(), "***");
    }
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    return text;
}

MailResult failed(MailFailure failure, const MailAccount& account, const std::string& detail)
{
    std::string text = describe(failure);
    if (!detail.empty())
        text += " (" + account.server + ":" + std::to_string(account.port) + ": " + detail + ")";
    return { false, safe_line(text, account.password), failure };
}

MailResult deliver(const CurlMailOptions& options, const MailAccount& account, const std::string& mail)
{
    std::string error;
    const CurlLibrary* curl = open_curl_library(options.library, error);
    if (!curl)
        return failed(MailFailure::LibraryMissing, account, error);

    const bool implicit_tls
        = std::find(options.implicit_tls_ports.begin(), options.implicit_tls_ports.end(), account.port)
        != options.implicit_tls_ports.end();
    Attempt first = attempt(*curl, options, account, mail, implicit_tls, Tls::Required);
    MailFailure failure = failure_of(first);
    // A server that offers no TLS at all still takes a mail that carries no password.
    if (failure == MailFailure::TlsUnavailable && account.password.empty() && !implicit_tls) {
        first = attempt(*curl, options, account, mail, false, Tls::OnlyIfOffered);
        failure = failure_of(first);
    }
    if (failure != MailFailure::None)
        return failed(failure, account, first.detail);
    return { true, {}, MailFailure::None };
}

void log_failure(const MailResult& result)
{
    if (!result.accepted)
        g_printerr("ZephBrowser: the review mail was not sent: %s\n", result.error.c_str());
}

struct Sending {
    CurlMailOptions options;
    MailAccount account;
    std::string mail;
    std::function<void(MailResult)> done;
    MailResult result;
};

void run_in_worker(GTask* task, gpointer, gpointer data, GCancellable*)
{
    auto* sending = static_cast<Sending*>(data);
    sending->result = deliver(sending->options, sending->account, sending->mail);
    g_task_return_boolean(task, TRUE);
}

// Back on the thread that asked, through its main loop.
void on_sent(GObject*, GAsyncResult* result, gpointer)
{
    auto* sending = static_cast<Sending*>(g_task_get_task_data(G_TASK(result)));
    log_failure(sending->result);
    sending->done(std::move(sending->result));
}

struct Unsent {
    std::function<void(MailResult)> done;
    MailResult result;
};

gboolean report_unsent(gpointer data)
{
    auto* unsent = static_cast<Unsent*>(data);
    log_failure(unsent->result);
    unsent->done(std::move(unsent->result));
    delete unsent;
    return G_SOURCE_REMOVE;
}

} // namespace

std::string compose_mail(const MailAccount& account, const MailMessage& message)
{
    const std::string address = one_line(account.account);
    const std::string subject = one_line(message.subject);
    std::string mail;
    // The account is the sender's name as well as its address.
    mail += "From: \"" + address + "\" <" + address + ">\r\n";
    mail += "To: <" + one_line(account.recipient) + ">\r\n";
    mail += "Subject: " + (is_ascii(subject) ? subject : encoded_words(subject)) + "\r\n";
    mail += "Date: " + mail_date() + "\r\n";
    mail += "Message-ID: " + message_id(address) + "\r\n";
    mail += "MIME-Version: 1.0\r\n";
    mail += "Content-Type: text/plain; charset=UTF-8\r\n";
    mail += "Content-Transfer-Encoding: base64\r\n";
    mail += "\r\n";
    mail += base64_body(crlf_lines(message.body));
    return mail;
}

void CurlMailSender::send(
    const MailAccount& account, const MailMessage& message, std::function<void(MailResult)> done)
{
    if (!account.configured()) {
        // Answered through the loop as well, so that callers see one order whatever happens.
        g_idle_add(
            report_unsent, new Unsent { std::move(done), failed(MailFailure::NotConfigured, account, {}) });
        return;
    }
    auto* sending = new Sending { m_options, account, compose_mail(account, message), std::move(done), {} };
    GTask* task = g_task_new(nullptr, nullptr, on_sent, nullptr);
    g_task_set_task_data(task, sending, [](gpointer data) { delete static_cast<Sending*>(data); });
    g_task_run_in_thread(task, run_in_worker);
    g_object_unref(task);
}

} // namespace zeph
