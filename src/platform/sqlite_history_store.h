#pragma once

// History and favourites in one SQLite file: WAL journal, each change its own transaction, synced
// before it counts, so that a killed program or a power cut loses nothing committed. The schema
// carries its version (user_version) and is brought up to date when opened. Every copy of the
// program on the file holds a shared lock on a file beside it while it runs, so that a copy that
// starts beside a running one does not take that one's run for a run that did not end normally.

#include "platform/history_store.h"

#include <string>

struct sqlite3;

namespace zeph {

class SqliteHistoryStore final : public HistoryStore {
public:
    explicit SqliteHistoryStore(std::string path);
    ~SqliteHistoryStore() override;
    SqliteHistoryStore(const SqliteHistoryStore&) = delete;
    SqliteHistoryStore& operator=(const SqliteHistoryStore&) = delete;

    // The version the schema is brought to.
    static int schema_version();

    OpenResult open() override;
    StoredHistory read_all() override;
    void add_visit(const std::string& address, const std::string& title, std::int64_t time) override;
    void set_title(const std::string& address, const std::string& title) override;
    void remove_visit(const std::string& address) override;
    void remove_visits(std::int64_t from, std::int64_t until) override;
    void save_favourite(const Favourite&) override;
    void remove_favourite(std::int64_t id) override;
    void set_ended_normally(bool) override;
    void set_last_page(const std::string& address) override;

private:
    enum class Prepared { Ready, Damaged, Failed };
    Prepared prepare();
    void close();
    bool move_damaged_aside(std::string& moved_to);
    void set_state(const char* key, const std::string& value);
    void hold_run_lock();

    std::string m_path;
    sqlite3* m_db = nullptr;
    int m_run_lock = -1;
    // Another copy was running when this one opened the file.
    bool m_beside_another = false;
};

} // namespace zeph
