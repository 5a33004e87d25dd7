#pragma once

// The page shown in place of a look-alike site, before anything of it loads: which listed site
// it passes itself off as, the address asked for, and two ways on. Its links carry a token
// drawn afresh for each warning, which no web page can know, so no page can press them.

#include "siteinfo/lookalike.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace zeph::siteinfo {

// The listed site that a main-frame navigation to `address` passes itself off as: by its host, or
// by a listed domain written as the user information before it
// ("https://www.icbc.com.cn@example.net/"). Nothing for a host a nameplate row claims, an
// unrelated one, or an address that is not http or https.
std::optional<Imitation> find_imitation(std::string_view address);

class LookalikeWarning {
public:
    enum class Action { None, GoBack, Continue };

    // The warning page for a main-frame navigation to `address`, or nothing when the address
    // may load: a listed host, an unrelated one, or one the user chose to visit in this run.
    // `sends_form`: the navigation posts a form, whose data the held page says is not sent.
    std::optional<std::string> page_for(std::string_view address, bool sends_form = false);
    // The short page a subframe shows in place of the held address, for the last page_for().
    const std::string& frame_notice() const { return m_frame_notice; }
    // Which of the shown warning's links `address` is; None for any other address, a link of
    // an earlier warning or a guessed one.
    Action action_of(std::string_view address) const;
    // The address the shown warning stands in for.
    const std::string& held_address() const { return m_held_address; }
    // Whether the user went on past a warning for the host of `address` in this run.
    bool allowed(std::string_view address) const;
    // The held host may load from now on, until the program ends; nothing is written down.
    void allow_held_host();
    // The warning is gone: its links no longer act.
    void forget();

private:
    std::string m_token;
    std::string m_held_address;
    std::string m_held_host;
    std::string m_frame_notice;
    bool m_held_last = false; // the last address asked about was held
    std::set<std::string> m_allowed_hosts;
};

// The page itself, in Chinese; `token` goes into its two links.
std::string lookalike_warning_html(
    const Imitation&, std::string_view address, std::string_view token, bool sends_form = false);
// What a subframe shows instead of a look-alike: a line, no way on.
std::string lookalike_frame_notice_html(const Imitation&, std::string_view address);
// The scheme of the warning's links; it is no scheme the engine can load.
inline constexpr std::string_view warning_link_scheme = "zeph-warning:";

} // namespace zeph::siteinfo
