// The view's own pages for loads that failed, without a web view: which failure an engine error
// is, what each page says, and what never gets into a page.

#include "support/temp_dir.h"
#include "toolkit/gtk/error_page.h"
#include "toolkit/gtk/web_context.h"

#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

namespace zeph::gtk {
namespace {

// Each row builds a bare GError from a domain and a code, with the throwaway message "x", so the
// verdict has to come from that pair and not from wording. The resolver's and the socket's "not
// found" must meet in UnknownHost, and the transport row shows the fallback to Other.
TEST(ErrorPage, EngineErrorsAreToldApart)
{
    struct Case {
        const char* name;
        GQuark domain;
        int code;
        LoadFailure failure;
    };
    const Case cases[] = {
        { "refused", G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, LoadFailure::Refused },
        { "no such host (resolver)", G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND, LoadFailure::UnknownHost },
        { "no such host (socket)", G_IO_ERROR, G_IO_ERROR_HOST_NOT_FOUND, LoadFailure::UnknownHost },
        { "time-out", G_IO_ERROR, G_IO_ERROR_TIMED_OUT, LoadFailure::TimedOut },
        { "network down", G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE, LoadFailure::Unreachable },
        { "certificate", G_TLS_ERROR, G_TLS_ERROR_BAD_CERTIFICATE, LoadFailure::Tls },
        { "restricted port", WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT,
            LoadFailure::RestrictedPort },
        { "proxy", G_IO_ERROR, G_IO_ERROR_PROXY_NOT_ALLOWED, LoadFailure::ProxyRefused },
        { "missing file", WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST,
            LoadFailure::FileMissing },
        { "anything else", WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_TRANSPORT, LoadFailure::Other },
    };
    for (const Case& c : cases) {
        GError* error = g_error_new_literal(c.domain, c.code, "x");
        EXPECT_EQ(classify_load_error(error), c.failure) << c.name;
        // The caller owns the error. The check before this is an EXPECT, so a row that fails still
        // gets here and the remaining rows still run.
        g_error_free(error);
    }
}

// Renders a whole page for each row and looks for fragments in it. The file row also pins
// decoding: %E6%B2%A1%E6%9C%89 must be shown as 没有, while the reload link keeps the encoded
// address.
TEST(ErrorPage, EachPageSaysWhatHappenedWhereAndOffersAReload)
{
    struct Case {
        LoadFailure failure;
        std::string address;
        std::string says;
    };
    const Case cases[] = {
        { LoadFailure::UnknownHost, "http://nowhere.example/a", "找不到 <strong>nowhere.example</strong>" },
        { LoadFailure::TimedOut, "https://slow.example/", "<strong>slow.example</strong> 的响应时间过长" },
        { LoadFailure::FileMissing, "file:///tmp/%E6%B2%A1%E6%9C%89.html", "/tmp/没有.html" },
    };
    for (const Case& c : cases) {
        FailedLoad load;
        load.failure = c.failure;
        load.address = c.address;
        std::string html = error_page_html(load);
        SCOPED_TRACE(html);
        EXPECT_NE(html.find("<title>" + failure_title(c.failure) + "</title>"), std::string::npos);
        EXPECT_NE(html.find(c.says), std::string::npos);
        // None of the addresses holds a character that HTML escaping would change, so plain
        // concatenation gives the expected link.
        EXPECT_NE(html.find("<a class=\"reload\" id=\"reload\" href=\"" + c.address + "\">重新加载</a>"),
            std::string::npos);
        EXPECT_EQ(html.find("continue"), std::string::npos) << "only a certificate's page may go on";
    }
}

// The address tries to end the href attribute and open a tag; the detail tries the same from
// running text. The searches include the opening bracket, so the words may still be shown as
// escaped text.
TEST(ErrorPage, AddressesNeverBecomeMarkupOrScript)
{
    FailedLoad load;
    load.failure = LoadFailure::Other;
    load.address = "http://x.example/\"><script>alert(1)</script>";
    load.detail = "<img src=x onerror=alert(2)>";
    std::string html = error_page_html(load);
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    EXPECT_EQ(html.find("<img"), std::string::npos) << html;

    // Only the address changes; failure and detail stay from the first half.
    load.address = "javascript:alert(3)";
    html = error_page_html(load);
    EXPECT_EQ(html.find("id=\"reload\""), std::string::npos) << "a script address gets no link";
}

TEST(ErrorPage, MissingSandboxProgramIsNamed)
{
    EXPECT_EQ(web_process_obstacle({ "/bin/sh" }), "");
    std::string said = web_process_obstacle({ "/bin/sh", "/nonexistent/zeph-bwrap" });
    EXPECT_NE(said.find("缺少程序 /nonexistent/zeph-bwrap"), std::string::npos) << said;
    // Without an argument the function checks its own list, so this line depends on what is
    // installed where the test runs.
    EXPECT_EQ(web_process_obstacle(), "") << "this machine runs sandboxed web processes";
}

// A folder that exists and one that does not exist yet both pass; a regular file in a folder's
// place is reported with its full path.
TEST(ErrorPage, UserFolderThatIsAFileIsNamed)
{
    zeph::test::TempDir dir;
    const std::string file = dir.path() + "/data";
    g_file_set_contents(file.c_str(), "x", 1, nullptr);
    EXPECT_EQ(user_folder_obstacle({ dir.path(), dir.path() + "/missing" }), "") << "folders, or none yet";
    std::string said = user_folder_obstacle({ dir.path(), file });
    EXPECT_NE(said.find(file + " 应当是一个文件夹"), std::string::npos) << said;
    EXPECT_EQ(user_folder_obstacle(), "") << "this machine's own folders are folders";
}

} // namespace
} // namespace zeph::gtk
