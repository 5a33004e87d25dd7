#pragma once

// Which frame a held navigation was for, when the engine did not start it itself. WebKit asks
// about every frame's navigation alike and never says whose it is, so the navigation is refused
// at once (nothing is asked of the host) and its frame found afterwards: a history step or a
// reload is the main frame's; one started by a subframe's document (known by its address, or by
// its origin alone when that is not the main document's), or the first load of a frame element
// that carries the address, is that frame's, which then shows a short notice in its place,
// unless a link or form of that document aims at the top (or at its parent, which then shows
// the notice, or is the top); anything else is the main frame's, which shows the program's page.

#include <webkit2/webkit2.h>

#include <functional>
#include <set>
#include <string>

namespace zeph::gtk {

class HeldFrames {
public:
    // A document that a subframe shows (its response was a subframe's).
    void note_subframe_document(const std::string& address);
    // A new main document: the frames of the one before are gone.
    void forget_subframes() { m_subframe_documents.clear(); }

    // `found_in_main_frame` runs when the navigation turns out to be the main frame's.
    void place(WebKitWebView*, WebKitNavigationAction*, const std::string& address,
        const std::string& frame_notice, std::function<void()> found_in_main_frame);

    // Whether the document that started a navigation is a subframe's, as far as is known.
    bool from_subframe(WebKitNavigationAction*) const;
    // For a refused navigation of the main document: a frame element (at any depth the main
    // document can reach) that loads `address` is sent there again, which the caller then lets
    // through; otherwise the navigation was the main frame's and `in_main_frame` runs.
    void send_on(WebKitWebView*, const std::string& address, std::function<void()> in_main_frame);

private:
    std::set<std::string> m_subframe_documents;
};

} // namespace zeph::gtk
