#pragma once

// History and favourites in one SQLite file: WAL journal, each change its own transaction, synced
// before it counts, so that a killed program or a power cut loses nothing committed. The schema
// carries its version (user_version) and is brought up to date when opened.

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

    std::string m_path;
    sqlite3* m_db = nullptr;
};

} // namespace zeph
