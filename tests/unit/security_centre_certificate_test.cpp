// The security centre's matched-row line says when a row does not vouch for the page because of
// its certificate, as the site card does.

#include "support/headless_app.h"
#include "toolkit/controls.h"

#include <gtest/gtest.h>

namespace zeph::siteinfo {
namespace {

// Compared with ends_with, so this must stay the last part of the line, brackets included.
constexpr const char* refused = "（证书有问题，不予认证）";

// Shared by the cases: what is wrong with a connection comes from the problem flags served with
// it, so the expired case does not depend on these dates.
const Certificate test_certificate { "CN=www.icbc.com.cn", "CN=Test CA", "2026-01-01 00:00 UTC",
    "2027-01-01 00:00 UTC" };

struct Case {
    const char* name;
    const char* address;
    // Zero stands for a sound certificate; the other cases set one flag each.
    unsigned problems;
    bool listed;
    const char* heading;
};

const Case cases[] = {
    { "listed, sound certificate", "https://www.icbc.com.cn/", 0, true, "监测状态：安全" },
    { "listed, unknown issuer", "https://www.icbc.com.cn/", UnknownIssuer, true, "监测状态：高风险" },
    { "listed, expired", "https://www.icbc.com.cn/", Expired, true, "监测状态：高风险" },
    { "unlisted, faulty certificate", "https://unlisted.example/", WrongHost, false, "监测状态：高风险" },
};

// The connection is served before the visit so that the visit already meets the chosen certificate
// state. A page outside the list gets the plain no-match line even with a faulty certificate.
TEST(SecurityCentreCertificate, RowRefusedOnlyForAListedPageWithAFaultyCertificate)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeadlessApp app;
        app.start();
        app.backend.web.serve_connection(c.address, { true, test_certificate, c.problems });
        app.visit(c.address);
        const std::string line = app.main().get<Label>("匹配行").caption();
        if (!c.listed) {
            EXPECT_EQ(line, "匹配：无（该网址不在认证网站列表中）");
        } else {
            EXPECT_TRUE(line.starts_with("匹配：第 ")) << line;
            EXPECT_NE(line.find("中国工商银行"), std::string::npos) << line;
            // Tests both directions at once: the suffix must be there with a fault and must be
            // missing with none.
            EXPECT_EQ(line.ends_with(refused), c.problems != 0) << line;
        }
        EXPECT_EQ(app.main().get<Label>("监测状态").caption(), c.heading);
    }
}

} // namespace
} // namespace zeph::siteinfo
