#pragma once

// The security centre, page 4 of 浏览选择夹: a report on the page being viewed, read from the
// nameplate's badge alone.

#include "context.h"
#include "siteinfo/page_state.h"

#include <string>
#include <string_view>

namespace zeph::siteinfo {

inline constexpr const char* safe_banner_path = "siteinfo/banner_safe.png";
inline constexpr const char* risk_banner_path = "siteinfo/banner_risk.png";

void declare_security_centre(WindowDecl&);
// 刷新监测 and 关闭.
void bind_security_centre(Window& main, Context&);

// The verdict on the page the view shows now (page_state.h).
void apply_verdict(Window& main, Context&);
// The seven texts in their order: heading, banner, summary and the four values.
void write_verdict(Window& main, Desktop&, const VerdictTexts&);
// "匹配：第 N 行 …" for the row `address` matches, or that it matches none; the row is said
// not to vouch for the page when its certificate has problems (CertificateProblem bits).
std::string matched_row_line(std::string_view address, unsigned certificate_problems = 0);
// Shows the page's tab, then makes it current. The menu and the site card open it here.
void show_security_centre(Window& main);

} // namespace zeph::siteinfo
