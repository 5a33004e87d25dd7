#pragma once

// How long a page's server (or the proxy in its place) may take to start answering. A server
// that accepts the connection and never answers would otherwise keep the view loading for good:
// the engine sets no limit of its own.

#include <glib.h>

#include <functional>

namespace zeph::gtk {

// Thirty seconds: well beyond what a slow site on a slow line takes to send its first byte, and
// short enough that the user is not left wondering.
inline constexpr unsigned default_answer_seconds = 30;

class AnswerWatch {
public:
    ~AnswerWatch() { stop(); }

    // Calls `late` once, unless stop() comes first; a watch already running starts over.
    void start(unsigned seconds, std::function<void()> late);
    void stop();
    bool running() const { return m_source != 0; }

private:
    static gboolean on_late(gpointer);
    guint m_source = 0;
    std::function<void()> m_late;
};

} // namespace zeph::gtk
