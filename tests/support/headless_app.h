#pragma once

// The whole program on the headless backend, with fake services over a fresh program directory.
// A test writes the data files it needs, calls start(), then drives controls as a user would.

#include "context.h"
#include "platform/clock.h"
#include "platform/data_files.h"
#include "platform/file_system.h"
#include "platform/history.h"
#include "platform/sqlite_history_store.h"
#include "support/temp_dir.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/headless/scripted_engine.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zeph::test {

// Real files, with writes to chosen paths failing as on a read-only or full disk.
class FaultyFileSystem final : public FileSystem {
public:
    std::string read(const std::string& path) const override { return m_real.read(path); }
    bool write(const std::string& path, std::string_view bytes) override;
    bool write_private(const std::string& path, std::string_view bytes) override;
    bool exists(const std::string& path) const override { return m_real.exists(path); }
    bool remove(const std::string& path) override { return m_real.remove(path); }
    void remove_interrupted_writes(const std::string& folder) override
    {
        m_real.remove_interrupted_writes(folder);
    }
    std::unique_ptr<FolderLock> lock_folder(const std::string& folder) override
    {
        return m_real.lock_folder(folder);
    }

    void fail_writes_to(const std::string& path) { m_failing.insert(path); }
    void fail_all_writes(bool fail) { m_fail_all = fail; }

private:
    LocalFileSystem m_real;
    std::set<std::string> m_failing;
    bool m_fail_all = false;
};

class FakeOnline final : public OnlineCheck {
public:
    bool is_online() override
    {
        ++checks;
        return online;
    }
    // While `probing`, a step that needs the answer waits until finish_probe().
    void when_known(std::function<void(bool)> done, std::chrono::milliseconds) override
    {
        if (!probing)
            return done(is_online());
        waiting.push_back(std::move(done));
    }
    void finish_probe(bool result)
    {
        probing = false;
        online = result;
        auto answered = std::move(waiting);
        waiting.clear();
        for (auto& done : answered)
            done(is_online());
    }
    bool online = true;
    bool probing = false;
    int checks = 0;
    std::vector<std::function<void(bool)>> waiting;
};

// Holds every request until the test answers it.
class FakeHttp final : public HttpClient {
public:
    struct Request {
        std::string url;
        std::function<void(HttpResponse)> done;
        bool answered = false;
    };
    void get(const std::string& url, std::function<void(HttpResponse)> done) override
    {
        requests.push_back({ url, std::move(done), false });
    }
    // Answers request `index` (from the UI thread, as the real client does).
    void answer(size_t index, HttpResponse response);
    void answer_all(HttpResponse response);
    std::vector<Request> requests;
};

class FakeMail final : public MailSender {
public:
    struct Sent {
        MailAccount account;
        MailMessage message;
        std::function<void(MailResult)> done;
    };
    void send(
        const MailAccount& account, const MailMessage& message, std::function<void(MailResult)> done) override
    {
        sent.push_back({ account, message, std::move(done) });
    }
    std::vector<Sent> sent;
};

class MemoryRegistry final : public Registry {
public:
    bool set_dword(const std::string& key, const std::string& name, std::uint32_t value) override
    {
        values[{ key, name }] = value;
        return true;
    }
    std::optional<std::uint32_t> dword(const std::string& key, const std::string& name) const override
    {
        auto found = values.find({ key, name });
        if (found == values.end())
            return std::nullopt;
        return found->second;
    }
    std::map<std::pair<std::string, std::string>, std::uint32_t> values;
};

class FakeLauncher final : public ProcessLauncher {
public:
    std::string running_executable() const override { return executable; }
    bool start(const std::string& path) override
    {
        started.push_back(path);
        return true;
    }
    std::string executable;
    std::vector<std::string> started;
};

class FakeDefaultBrowser final : public DefaultBrowser {
public:
    bool is_default() const override
    {
        ++checks;
        return is_ours;
    }
    bool make_default() override
    {
        ++changes;
        if (refuses)
            return false;
        is_ours = true;
        return true;
    }
    bool is_ours = false;
    bool refuses = false;
    mutable int checks = 0;
    int changes = 0;
};

// Time that passes only when the test says so.
class FakeClock final : public Clock {
public:
    TimePoint now() const override { return m_now; }
    void advance(std::chrono::milliseconds by) { m_now += by; }

private:
    TimePoint m_now { std::chrono::hours(1) };
};

class HeadlessApp {
public:
    HeadlessApp();
    ~HeadlessApp();

    // Loads 主窗口 and lets the start page load.
    Window& start();
    Window& main() const;
    Window* window(const std::string& name) const { return desktop.find_window(name); }
    // The scripted engine of a view.
    ScriptedEngine& engine(
        const std::string& view = "青鸢浏览框", const std::string& window = "主窗口") const;
    const std::vector<MessageBoxRecord>& boxes() const { return backend.message_boxes(); }
    void settle() { backend.drain(); }
    // The history is read on its own thread after the first page; this waits for it.
    void load_history();
    // A user's click on a super button of a loaded window, and what it leads to.
    void click(Window& window, const char* button);
    // 青鸢浏览框 of 主窗口, and a page loaded in it with all that the load leads to.
    HtmlView& view() const;
    void visit(const std::string& address);
    // 菜单窗口, opened from 选项中心 of 主窗口.
    Window& open_menu();

    // Data files, relative to the program directory ("/home.htl").
    std::string read(const std::string& relative) const { return files.read_bytes(relative); }
    void write(const std::string& relative, const std::string& bytes) { files.write_bytes(relative, bytes); }
    bool exists(const std::string& relative) const { return files.exists(relative); }

    TempDir dir;
    FaultyFileSystem fs;
    DataFiles files;
    FakeOnline online;
    FakeHttp http;
    FakeMail mail;
    MemoryRegistry registry;
    FakeLauncher process;
    FakeDefaultBrowser default_browser;
    Settings settings;
    // The history's clock, in seconds; a fixed day unless a test moves it.
    std::int64_t now = 1767312000; // 2026-01-02 00:00 UTC
    SqliteHistoryStore history_store;
    History history;
    FakeClock clock;
    Services services;
    HeadlessBackend backend;
    Desktop desktop;
    Context context;
};

} // namespace zeph::test
