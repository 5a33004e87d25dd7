#include "toolkit/gtk/answer_watch.h"

#include <utility>

namespace zeph::gtk {

void AnswerWatch::start(unsigned seconds, std::function<void()> late)
{
    stop();
    m_late = std::move(late);
    m_source = g_timeout_add_seconds(seconds, on_late, this);
}

void AnswerWatch::stop()
{
    if (m_source)
        g_source_remove(m_source);
    m_source = 0;
}

gboolean AnswerWatch::on_late(gpointer data)
{
    auto* watch = static_cast<AnswerWatch*>(data);
    watch->m_source = 0;
    // Moved out first: the call may start the watch again.
    auto late = std::move(watch->m_late);
    if (late)
        late();
    return G_SOURCE_REMOVE;
}

} // namespace zeph::gtk
