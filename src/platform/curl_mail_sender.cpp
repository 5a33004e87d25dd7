#include "platform/curl_mail_sender.h"

#include <curl/curl.h>
#include <gio/gio.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace zeph {

namespace {

    // Off the UI thread a slow server costs nothing visible, so these are generous.
    constexpr long connect_timeout_ms = 10000;
    constexpr long exchange_timeout_ms = 60000;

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

    std::string smtp_url(const MailAccount& account)
    {
        std::string host = account.server;
        if (host.find(':') != std::string::npos && host.front() != '[')
            host = "[" + host + "]"; // an IPv6 address
        return "smtp://" + host + ":" + std::to_string(account.port);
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

    // What the user may read: the reason, never a secret.
    std::string user_error(CURLcode code, const char* detail, const std::string& password)
    {
        std::string text = "The review mail could not be sent: ";
        text += *detail ? detail : curl_easy_strerror(code);
        if (!password.empty()) {
            for (size_t at; (at = text.find(password)) != std::string::npos;)
                text.replace(at, password.size(), "***");
        }
        return text;
    }

    MailResult deliver(const MailAccount& account, std::string mail)
    {
        static std::once_flag initialised;
        std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

        CURL* curl = curl_easy_init();
        if (!curl)
            return { false, "The review mail could not be sent: out of memory" };
        Upload upload { std::move(mail) };
        char detail[CURL_ERROR_SIZE] = "";
        const std::string url = smtp_url(account);
        const std::string from = "<" + one_line(account.account) + ">";
        curl_slist* recipients
            = curl_slist_append(nullptr, ("<" + one_line(account.recipient) + ">").c_str());

        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        curl_easy_setopt(curl, CURLOPT_USERNAME, account.account.c_str());
        if (!account.password.empty())
            curl_easy_setopt(curl, CURLOPT_PASSWORD, account.password.c_str());
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, read_upload);
        curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.bytes.size()));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connect_timeout_ms);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, exchange_timeout_ms);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);

        CURLcode code = curl_easy_perform(curl);
        curl_slist_free_all(recipients);
        curl_easy_cleanup(curl);
        if (code != CURLE_OK)
            return { false, user_error(code, detail, account.password) };
        return { true, {} };
    }

    struct Sending {
        MailAccount account;
        std::string mail;
        std::function<void(MailResult)> done;
        MailResult result;
    };

    void run_in_worker(GTask* task, gpointer, gpointer data, GCancellable*)
    {
        auto* sending = static_cast<Sending*>(data);
        sending->result = deliver(sending->account, std::move(sending->mail));
        g_task_return_boolean(task, TRUE);
    }

    // Back on the thread that asked, through its main loop.
    void on_sent(GObject*, GAsyncResult* result, gpointer)
    {
        auto* sending = static_cast<Sending*>(g_task_get_task_data(G_TASK(result)));
        sending->done(std::move(sending->result));
    }

    gboolean report_unconfigured(gpointer data)
    {
        auto* done = static_cast<std::function<void(MailResult)>*>(data);
        (*done)({ false,
            "The review mail is not configured: set server, account and recipient in settings.ini" });
        delete done;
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
        g_idle_add(report_unconfigured, new std::function<void(MailResult)>(std::move(done)));
        return;
    }
    auto* sending = new Sending { account, compose_mail(account, message), std::move(done), {} };
    GTask* task = g_task_new(nullptr, nullptr, on_sent, nullptr);
    g_task_set_task_data(task, sending, [](gpointer data) { delete static_cast<Sending*>(data); });
    g_task_run_in_thread(task, run_in_worker);
    g_object_unref(task);
}

} // namespace zeph
