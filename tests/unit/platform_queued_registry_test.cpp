/*
 * Checks that a QueuedRegistry returns from a store before the registry behind it has finished,
 * answers reads with the newest queued value and passes stores on in call order. The fake behind
 * it blocks each store on a condition variable until a test calls open(), so the queue can be
 * looked at while its first store is stuck. flush() must come after open(), because a closed fake
 * holds its store without end.
 */
#include "platform/queued_registry.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

namespace zeph {
namespace {

// Values in memory, whose stores wait until the test lets them through; a refused name fails.
class HeldRegistry final : public Registry {
public:
    bool set_dword(const std::string& key, const std::string& name, std::uint32_t value) override
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        // The wait gives up m_mutex while it blocks, so dword(), open() and wait_for_a_store() can
        // still take it while a store is held.
        m_changed.wait(lock, [this] { return m_open; });
        --m_waiting;
        order.push_back(name + "=" + std::to_string(value));
        if (name == "refused")
            return false;
        m_values[{ key, name }] = value;
        return true;
    }
    std::optional<std::uint32_t> dword(const std::string& key, const std::string& name) const override
    {
        std::lock_guard lock(m_mutex);
        auto found = m_values.find({ key, name });
        return found == m_values.end() ? std::nullopt : std::optional(found->second);
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void wait_for_a_store()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting > 0; });
    }
    // Filled before the refusal check, so a refused store is listed too. Tests read it without the
    // mutex, hence only after flush().
    std::vector<std::string> order;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::pair<std::string, std::string>, std::uint32_t> m_values;
    bool m_open = false;
    int m_waiting = 0;
};

TEST(QueuedRegistry, StoresReturnAtOnceReadsSeeThemAndTheyLandInOrder)
{
    HeldRegistry slow;
    QueuedRegistry registry(slow);
    EXPECT_TRUE(registry.set_dword("Main\\EMULATION", "ZephBrowser", 9000));
    // From here the first store is held inside the fake, so the next two must queue behind it, and
    // the read of EMULATION has to prefer 11000 to the 9000 still on its way.
    slow.wait_for_a_store();
    EXPECT_TRUE(registry.set_dword("Main\\GPU", "ZephBrowser", 9000));
    EXPECT_TRUE(registry.set_dword("Main\\EMULATION", "ZephBrowser", 11000));
    EXPECT_EQ(registry.dword("Main\\EMULATION", "ZephBrowser"), 11000u);
    EXPECT_EQ(registry.dword("Main\\GPU", "ZephBrowser"), 9000u);
    EXPECT_EQ(slow.dword("Main\\GPU", "ZephBrowser"), std::nullopt) << "stored before its turn";

    slow.open();
    registry.flush();
    EXPECT_EQ(slow.order,
        (std::vector<std::string> { "ZephBrowser=9000", "ZephBrowser=9000", "ZephBrowser=11000" }));
    EXPECT_EQ(slow.dword("Main\\EMULATION", "ZephBrowser"), 11000u);
    EXPECT_EQ(registry.dword("Main\\EMULATION", "ZephBrowser"), 11000u);
}

TEST(QueuedRegistry, ARefusedStoreLeavesTheOldValueAndTheRestGoOn)
{
    HeldRegistry slow;
    slow.open();
    {
        QueuedRegistry registry(slow);
        registry.set_dword("k", "refused", 1);
        registry.set_dword("k", "kept", 2);
        registry.flush();
        EXPECT_EQ(registry.dword("k", "refused"), std::nullopt);
        // No flush follows: the registry's destructor has to deliver this 3 before the check
        // outside the block.
        registry.set_dword("k", "last", 3);
    }
    EXPECT_EQ(slow.dword("k", "kept"), 2u);
    EXPECT_EQ(slow.dword("k", "last"), 3u) << "a value queued at the end was lost";
}

} // namespace
} // namespace zeph
