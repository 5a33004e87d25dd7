#include "platform/sqlite_history_store.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zeph {

namespace {

// Step n brings a schema of version n to version n + 1. Steps are only ever appended.
constexpr std::array<const char*, 1> migrations = {
    "CREATE TABLE visits ("
    "  address TEXT PRIMARY KEY NOT NULL,"
    "  title TEXT NOT NULL DEFAULT '',"
    "  last_visit INTEGER NOT NULL,"
    "  visit_count INTEGER NOT NULL DEFAULT 1) WITHOUT ROWID;"
    "CREATE INDEX visits_by_time ON visits (last_visit);"
    "CREATE TABLE favourites ("
    "  id INTEGER PRIMARY KEY,"
    "  name TEXT NOT NULL,"
    "  address TEXT NOT NULL,"
    "  folder TEXT NOT NULL DEFAULT '',"
    "  added INTEGER NOT NULL);"
    "CREATE TABLE run_state (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;",
};

const char* const companion_suffixes[] = { "-wal", "-shm" };

// One prepared statement, its values bound in order; finalized when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
        : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "history: %s\n", sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(const std::string& text)
    {
        sqlite3_bind_text(
            m_statement, ++m_bound, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(std::int64_t number)
    {
        sqlite3_bind_int64(m_statement, ++m_bound, number);
        return *this;
    }
    // True while there is a row to read.
    bool next()
    {
        if (!m_statement)
            return false;
        int result = sqlite3_step(m_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            std::fprintf(stderr, "history: %s\n", sqlite3_errmsg(m_db));
        return result == SQLITE_ROW;
    }
    void run() { next(); }
    std::string text(int column) const
    {
        const auto* bytes = sqlite3_column_text(m_statement, column);
        return bytes
            ? std::string(reinterpret_cast<const char*>(bytes), sqlite3_column_bytes(m_statement, column))
            : std::string();
    }
    std::int64_t number(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
    int m_bound = 0;
};

bool is_damage(int code)
{
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The file and its journal are the user's alone, whatever the umask; SQLite gives the journal
// files the main file's mode.
bool make_private_file(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool done = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    for (const char* suffix : companion_suffixes)
        ::chmod((path + suffix).c_str(), 0600);
    return done;
}

std::string time_stamp()
{
    std::time_t now = std::time(nullptr);
    std::tm parts {};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

} // namespace

SqliteHistoryStore::SqliteHistoryStore(std::string path)
    : m_path(std::move(path))
{
}

SqliteHistoryStore::~SqliteHistoryStore()
{
    close();
    if (m_run_lock >= 0)
        ::close(m_run_lock);
}

// Alone, the lock is had exclusively at once and then shared; beside a running copy only shared.
// Closed on exec: a started program must not keep this run's lock alive after it.
void SqliteHistoryStore::hold_run_lock()
{
    if (m_run_lock >= 0)
        return;
    m_run_lock = ::open((m_path + ".run").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_run_lock < 0)
        return;
    m_beside_another = ::flock(m_run_lock, LOCK_EX | LOCK_NB) != 0;
    ::flock(m_run_lock, LOCK_SH);
}

int SqliteHistoryStore::schema_version() { return static_cast<int>(migrations.size()); }

void SqliteHistoryStore::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

SqliteHistoryStore::Prepared SqliteHistoryStore::prepare()
{
    if (!make_private_file(m_path)) {
        std::fprintf(stderr, "history: cannot open %s: %s\n", m_path.c_str(), std::strerror(errno));
        return Prepared::Failed;
    }
    int opened = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK)
        return is_damage(opened) ? Prepared::Damaged : Prepared::Failed;
    sqlite3_extended_result_codes(m_db, 1);
    // Another copy of the program may be writing the same file (新建窗口).
    sqlite3_busy_timeout(m_db, 5000);

    int result = sqlite3_exec(
        m_db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        return is_damage(result) ? Prepared::Damaged : Prepared::Failed;
    {
        Statement check(m_db, "PRAGMA quick_check");
        if (!check.next() || check.text(0) != "ok")
            return Prepared::Damaged;
    }
    std::int64_t version = 0;
    {
        Statement read(m_db, "PRAGMA user_version");
        if (read.next())
            version = read.number(0);
    }
    // A newer program's schema only adds to ours: it is used as it is.
    for (auto step = static_cast<size_t>(version); step < migrations.size(); ++step) {
        std::string sql = std::string("BEGIN IMMEDIATE;") + migrations[step]
            + "PRAGMA user_version = " + std::to_string(step + 1) + ";COMMIT;";
        result = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) {
            std::fprintf(stderr, "history: cannot bring the schema to version %zu: %s\n", step + 1,
                sqlite3_errmsg(m_db));
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return is_damage(result) ? Prepared::Damaged : Prepared::Failed;
        }
    }
    make_private_file(m_path);
    return Prepared::Ready;
}

bool SqliteHistoryStore::move_damaged_aside(std::string& moved_to)
{
    moved_to = m_path + ".damaged-" + time_stamp();
    if (std::rename(m_path.c_str(), moved_to.c_str()) != 0)
        return false;
    for (const char* suffix : companion_suffixes)
        std::rename((m_path + suffix).c_str(), (moved_to + suffix).c_str());
    return true;
}

OpenResult SqliteHistoryStore::open()
{
    close();
    hold_run_lock();
    Prepared prepared = prepare();
    if (prepared == Prepared::Ready)
        return { StoreOpening::Opened, {} };
    close();
    OpenResult result;
    if (prepared == Prepared::Damaged && move_damaged_aside(result.moved_aside)
        && prepare() == Prepared::Ready) {
        result.outcome = StoreOpening::ReplacedDamaged;
        return result;
    }
    close();
    std::fprintf(stderr, "history: %s cannot be used; nothing is kept this run\n", m_path.c_str());
    return { StoreOpening::Failed, {} };
}

StoredHistory SqliteHistoryStore::read_all()
{
    StoredHistory stored;
    if (!m_db)
        return stored;
    Statement visits(
        m_db, "SELECT address, title, last_visit, visit_count FROM visits ORDER BY last_visit DESC");
    while (visits.next())
        stored.visits.push_back(
            { visits.text(0), visits.text(1), visits.number(2), static_cast<int>(visits.number(3)) });
    Statement favourites(m_db, "SELECT id, name, address, folder, added FROM favourites ORDER BY id");
    while (favourites.next())
        stored.favourites.push_back({ favourites.number(0), favourites.text(1), favourites.text(2),
            favourites.text(3), favourites.number(4) });
    Statement state(m_db, "SELECT key, value FROM run_state");
    while (state.next()) {
        if (state.text(0) == "last_page")
            stored.last_page = state.text(1);
        else if (state.text(0) == "ended_normally")
            stored.ended_normally = state.text(1) == "1";
    }
    // The mark is the running copy's, whose run has not ended at all.
    if (m_beside_another)
        stored.ended_normally = true;
    return stored;
}

void SqliteHistoryStore::add_visit(const std::string& address, const std::string& title, std::int64_t time)
{
    if (!m_db)
        return;
    Statement(m_db,
        "INSERT INTO visits (address, title, last_visit, visit_count) VALUES (?, ?, ?, 1) "
        "ON CONFLICT (address) DO UPDATE SET title = excluded.title, last_visit = excluded.last_visit, "
        "visit_count = visit_count + 1")
        .bind(address)
        .bind(title)
        .bind(time)
        .run();
}

void SqliteHistoryStore::set_title(const std::string& address, const std::string& title)
{
    if (m_db)
        Statement(m_db, "UPDATE visits SET title = ? WHERE address = ?").bind(title).bind(address).run();
}

void SqliteHistoryStore::remove_visit(const std::string& address)
{
    if (m_db)
        Statement(m_db, "DELETE FROM visits WHERE address = ?").bind(address).run();
}

void SqliteHistoryStore::remove_visits(std::int64_t from, std::int64_t until)
{
    if (m_db)
        Statement(m_db, "DELETE FROM visits WHERE last_visit >= ? AND last_visit < ?")
            .bind(from)
            .bind(until)
            .run();
}

void SqliteHistoryStore::save_favourite(const Favourite& favourite)
{
    if (!m_db)
        return;
    Statement(
        m_db, "INSERT OR REPLACE INTO favourites (id, name, address, folder, added) VALUES (?, ?, ?, ?, ?)")
        .bind(favourite.id)
        .bind(favourite.name)
        .bind(favourite.address)
        .bind(favourite.folder)
        .bind(favourite.added)
        .run();
}

void SqliteHistoryStore::remove_favourite(std::int64_t id)
{
    if (m_db)
        Statement(m_db, "DELETE FROM favourites WHERE id = ?").bind(id).run();
}

void SqliteHistoryStore::set_state(const char* key, const std::string& value)
{
    if (m_db)
        Statement(m_db, "INSERT OR REPLACE INTO run_state (key, value) VALUES (?, ?)")
            .bind(std::string(key))
            .bind(value)
            .run();
}

void SqliteHistoryStore::set_ended_normally(bool ended)
{
    // While another copy runs, its run is what the mark says; the last to end normally sets it.
    if (ended && m_run_lock >= 0 && ::flock(m_run_lock, LOCK_EX | LOCK_NB) != 0)
        return;
    set_state("ended_normally", ended ? "1" : "0");
}

void SqliteHistoryStore::set_last_page(const std::string& address) { set_state("last_page", address); }

} // namespace zeph
