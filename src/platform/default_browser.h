#pragma once

// Which program the desktop opens web addresses with, as its default-application settings say.

#include <string>

namespace zeph {

class DefaultBrowser {
public:
    virtual ~DefaultBrowser() = default;
    virtual bool is_default() const = 0;
    // False when the desktop does not know this program (its desktop file is not installed) or
    // refused the change.
    virtual bool make_default() = 0;
};

// Through GIO's default handlers of http, https and HTML files, for the desktop file `desktop_id`.
class DesktopDefaultBrowser final : public DefaultBrowser {
public:
    explicit DesktopDefaultBrowser(std::string desktop_id = "org.example.ZephBrowser.desktop");
    bool is_default() const override;
    bool make_default() override;

private:
    std::string m_desktop_id;
};

} // namespace zeph
