/*
 * Runs the SQLite history store against real files in a temporary folder, then the History service
 * against both a recording fake and the real store. The store tests write through one
 * SqliteHistoryStore, let it close at the end of a block, and read through a second one, so what
 * they compare has been through the file. Damage is made by rewriting the closed file's bytes, and
 * a crash by killing a forked writer. The service tests check that changes made before loading are
 * held back, merged with the stored data and then sent to the store in order.
 */
#include "platform/history.h"
#include "platform/sqlite_history_store.h"
#include "platform_test_support.h"
#include "support/temp_dir.h"
#include "unit/case_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <csignal>
#include <fstream>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zeph {
namespace {

// Reads the whole file in binary. A file that cannot be opened gives an empty string, not an
// error.
std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the content in place. The stream is a temporary that closes at the end of the
// statement, so the bytes are written out before the function returns.
void put_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The mask drops the file type and keeps the permission bits. A missing file gives 0, so an
// expectation of 0600 fails for it as well.
unsigned mode_of(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Reads one value straight from the file, past the store.
std::string pragma(const std::string& path, const char* name)
{
    sqlite3* db = nullptr;
    // Read-only, so that looking at the file can neither create it nor change the setting being
    // read.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, (std::string("PRAGMA ") + name).c_str(), -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The text had to be copied into the string first, because SQLite's pointer dies with the
    // statement. The statement in turn goes before the connection, since sqlite3_close refuses
    // while one is outstanding.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

class HistoryStoreFile : public ::testing::Test {
protected:
    test::TempDir dir;
    // Built from dir, so it must stay declared after it. No database exists here until a test
    // opens a store.
    std::string path = dir.path() + "/history.db";
};

TEST_F(HistoryStoreFile, NewFileIsPrivateWalAndOfTheCurrentVersion)
{
    // Under 022 a plainly created file could be readable by others, so 0600 has to come from the
    // store itself. The mask belongs to the whole process and is put back after the block.
    mode_t before = ::umask(022);
    {
        SqliteHistoryStore store(path);
        EXPECT_EQ(store.open().outcome, StoreOpening::Opened);
        store.add_visit("https://example.org/", "示例", 100);
        EXPECT_EQ(mode_of(path), 0600u);
        // Checked while the store is open, because SQLite deletes the -wal file when the last
        // connection closes.
        EXPECT_EQ(mode_of(path + "-wal"), 0600u);
    }
    ::umask(before);
    // WAL mode is recorded in the database file, so a new connection still reports it after the
    // store has closed.
    EXPECT_EQ(pragma(path, "journal_mode"), "wal");
    EXPECT_EQ(pragma(path, "user_version"), std::to_string(SqliteHistoryStore::schema_version()));
}

TEST_F(HistoryStoreFile, WiderModeOfAnExistingFileIsNarrowed)
{
    {
        // Creates the file, which is then closed and widened to 0644, so that the second store
        // meets an existing file with the wrong mode.
        SqliteHistoryStore store(path);
        store.open();
    }
    ::chmod(path.c_str(), 0644);
    SqliteHistoryStore store(path);
    EXPECT_EQ(store.open().outcome, StoreOpening::Opened);
    EXPECT_EQ(mode_of(path), 0600u);
}

TEST_F(HistoryStoreFile, WhatIsWrittenReadsBackAfterReopening)
{
    {
        SqliteHistoryStore store(path);
        store.open();
        store.add_visit("https://a.example/", "甲", 100);
        store.add_visit("https://b.example/", "乙", 200);
        // A second visit to the same address updates its row: the count becomes 2, the title is
        // the newer one and the time moves from 100 to 300.
        store.add_visit("https://a.example/", "甲（新）", 300);
        store.add_visit("https://c.example/", "丙", 400);
        store.set_title("https://c.example/", "丙页");
        store.add_visit("https://d.example/", "丁", 500);
        // Removed again, so the address with the latest time of all, 500, must not appear in the
        // result.
        store.remove_visit("https://d.example/");
        // Quotes in what a page or user gives are text, never SQL.
        store.add_visit("https://e.example/?q=');DROP TABLE visits;--", "e'\"", 50);
        store.save_favourite({ 7, "银行", "https://bank.example/", "金融", 10 });
        store.save_favourite({ 8, "旧名", "https://news.example/", "", 11 });
        // Saving under an id already in use replaces that favourite, so id 8 reads back once, with
        // the new name and folder.
        store.save_favourite({ 8, "新闻", "https://news.example/", "每日", 11 });
        store.save_favourite({ 9, "删掉", "https://gone.example/", "", 12 });
        store.remove_favourite(9);
        store.set_last_page("https://c.example/");
        store.set_ended_normally(false);
    }
    // The first store closed at the end of the block, so everything below is read from the file
    // and not from memory.
    SqliteHistoryStore store(path);
    ASSERT_EQ(store.open().outcome, StoreOpening::Opened);
    StoredHistory stored = store.read_all();
    // Left are c at 400, a at 300, b at 200 and e at 50; d was removed. This order gives the
    // indexes used below, with the quoted address last at 3.
    ASSERT_EQ(stored.visits.size(), 4u);
    // Newest first.
    EXPECT_EQ(stored.visits[0].address, "https://c.example/");
    EXPECT_EQ(stored.visits[0].title, "丙页");
    EXPECT_EQ(stored.visits[1].address, "https://a.example/");
    EXPECT_EQ(stored.visits[1].title, "甲（新）");
    EXPECT_EQ(stored.visits[1].visit_count, 2);
    EXPECT_EQ(stored.visits[1].last_visit, 300);
    EXPECT_EQ(stored.visits[3].address, "https://e.example/?q=');DROP TABLE visits;--");
    EXPECT_EQ(stored.visits[3].title, "e'\"");
    ASSERT_EQ(stored.favourites.size(), 2u);
    EXPECT_EQ(stored.favourites[0].name, "银行");
    EXPECT_EQ(stored.favourites[0].folder, "金融");
    EXPECT_EQ(stored.favourites[1].name, "新闻");
    EXPECT_EQ(stored.favourites[1].folder, "每日");
    EXPECT_EQ(stored.last_page, "https://c.example/");
    EXPECT_FALSE(stored.ended_normally);
}

TEST_F(HistoryStoreFile, ACopyBesideARunningOneSeesNoRunThatEndedBadly)
{
    // Each copy opens the file, marks its run, and perhaps ends it normally; then a later start.
    struct Case {
        const char* name;
        bool first_ends;
        bool second_ends;
        // Equals first_ends in all three rows: the copy that found no other one running decides
        // what a later start is told.
        bool later_sees_ended;
    } const cases[] = {
        { "both end normally", true, true, true },
        { "the first is killed after the second ended", false, true, false },
        { "the second is killed, then the first ends normally", true, false, true },
    };
    for (const Case& c : cases) {
        // Each case starts without a file, so a mark left by the previous case cannot leak into
        // it.
        std::filesystem::remove(path);
        {
            // Held by pointer so that the second copy can be closed while the first stays open. A
            // kill is imitated by closing a store without marking the run as ended.
            auto first = std::make_unique<SqliteHistoryStore>(path);
            first->open();
            EXPECT_TRUE(first->read_all().ended_normally) << c.name;
            first->set_ended_normally(false);
            auto second = std::make_unique<SqliteHistoryStore>(path);
            second->open();
            // The first copy has already stored false, yet the second must not take that for a
            // crash while the first is open.
            EXPECT_TRUE(second->read_all().ended_normally) << c.name << ": the first is still running";
            second->set_ended_normally(false);
            if (c.second_ends)
                second->set_ended_normally(true);
            // The second copy closes first in every case, so the first one's mark, or the lack of
            // it, comes last.
            second.reset();
            if (c.first_ends)
                first->set_ended_normally(true);
        }
        SqliteHistoryStore later(path);
        later.open();
        EXPECT_EQ(later.read_all().ended_normally, c.later_sees_ended) << c.name;
    }
}

TEST_F(HistoryStoreFile, RemovingADayKeepsItsEdgesApart)
{
    SqliteHistoryStore store(path);
    store.open();
    for (std::int64_t time : { 99, 100, 150, 199, 200 })
        store.add_visit("https://x.example/" + std::to_string(time), "", time);
    // The start is included and the end is not: 100, 150 and 199 go, while 99 and 200 stay.
    // Adjoining days therefore never both claim a visit at midnight.
    store.remove_visits(100, 200);
    StoredHistory stored = store.read_all();
    ASSERT_EQ(stored.visits.size(), 2u);
    EXPECT_EQ(stored.visits[0].last_visit, 200);
    EXPECT_EQ(stored.visits[1].last_visit, 99);
}

struct DamagedCase {
    const char* why;
    // Spoils a good database file at `path`.
    void (*spoil)(const std::string& path);
};

void garbage(const std::string& path) { put_bytes(path, std::string(5000, '\x5a') + "not a database"); }
void text_file(const std::string& path) { put_bytes(path, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"); }
void truncated(const std::string& path)
{
    // The start of the file stays intact, so this damage does not show in the header's signature;
    // the second half of the pages is simply gone.
    std::string bytes = file_bytes(path);
    put_bytes(path, bytes.substr(0, bytes.size() / 2));
}
void torn_page(const std::string& path)
{
    std::string bytes = file_bytes(path);
    // A SQLite file begins with a 100-byte header. Starting after it leaves the header valid and
    // ruins the page content that follows, up to byte 12288 or the end of a shorter file.
    for (size_t i = 100; i < 3 * 4096 && i < bytes.size(); ++i)
        bytes[i] = '\x7f';
    put_bytes(path, bytes);
}

// Uses WithParamInterface because the fixture already derives from testing::Test; TestWithParam
// would bring in a second copy of that base.
class DamagedHistoryFile : public HistoryStoreFile, public ::testing::WithParamInterface<DamagedCase> { };

TEST_P(DamagedHistoryFile, IsMovedAsideAndANewOneServes)
{
    {
        SqliteHistoryStore store(path);
        store.open();
        // Enough long rows to spread over many pages, so that cutting the file or overwriting part
        // of it hits real data.
        for (int i = 0; i < 400; ++i)
            store.add_visit(
                "https://site" + std::to_string(i) + ".example/long/path/to/fill/pages", "页面", i);
    }
    // Closing the last connection moved everything into the main file.
    ASSERT_FALSE(std::ifstream(path + "-wal").good());
    GetParam().spoil(path);
    // Taken before the store opens the file, because opening moves it. The file set aside must
    // match these bytes exactly, so nothing of the user's data is altered.
    const std::string spoiled = file_bytes(path);

    SqliteHistoryStore store(path);
    OpenResult opened = store.open();
    ASSERT_EQ(opened.outcome, StoreOpening::ReplacedDamaged);
    EXPECT_EQ(file_bytes(opened.moved_aside), spoiled);
    EXPECT_TRUE(store.read_all().visits.empty());
    store.add_visit("https://after.example/", "之后", 1);
    EXPECT_EQ(mode_of(path), 0600u);

    // Opened while the first store still has the file open. The outcome must be Opened, since the
    // replacement is a good database and must not be moved aside in turn.
    SqliteHistoryStore again(path);
    EXPECT_EQ(again.open().outcome, StoreOpening::Opened);
    ASSERT_EQ(again.read_all().visits.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedHistoryFile,
    ::testing::Values(DamagedCase { "bytes that are no database", garbage },
        DamagedCase { "a text file in its place", text_file }, DamagedCase { "cut off halfway", truncated },
        DamagedCase { "a page overwritten", torn_page }),
    test::CaseName());

TEST_F(HistoryStoreFile, UnusableFolderKeepsNothingAndDoesNotFail)
{
    // The parent folders do not exist, so the database cannot be created. After Failed, writes are
    // dropped and reads come back empty.
    SqliteHistoryStore store(dir.path() + "/missing/folder/history.db");
    EXPECT_EQ(store.open().outcome, StoreOpening::Failed);
    store.add_visit("https://a.example/", "", 1);
    EXPECT_TRUE(store.read_all().visits.empty());
}

// A writer killed at any moment leaves every visit it had committed, in a file that opens whole.
TEST_F(HistoryStoreFile, KillDuringWritesLosesNothingCommitted)
{
    // The rounds share one file, so later ones open a database that has already survived a kill.
    // The round number in addresses and ids keeps their rows apart.
    for (int round = 0; round < 3; ++round) {
        int pipe_ends[2];
        ASSERT_EQ(::pipe(pipe_ends), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this branch: it loops until it is killed or the pipe fails, and
        // _exit keeps it from running the parent's test code or cleanup.
        if (child == 0) {
            ::close(pipe_ends[0]);
            SqliteHistoryStore store(path);
            store.open();
            for (int i = 0;; ++i) {
                store.add_visit(
                    "https://r" + std::to_string(round) + ".example/" + std::to_string(i), "页", i);
                // Saved before the number is sent, so a reported i that is a multiple of 7 implies
                // its favourite too. In round 1, i = 14 gets id 100015.
                if (i % 7 == 0)
                    store.save_favourite({ round * 100000 + i + 1, "收藏", "https://f.example/", "", i });
                // Told only once committed.
                if (::write(pipe_ends[1], &i, sizeof i) != sizeof i)
                    ::_exit(1);
            }
        }
        ::close(pipe_ends[1]);
        int committed = -1;
        // Gives 40, 77 and 114, so the kill lands after a different amount of writing in each
        // round.
        int stop_after = 40 + round * 37;
        while (committed < stop_after
            && ::read(pipe_ends[0], &committed, sizeof committed) == sizeof committed) { }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // What the child committed after the last number read counts too.
        int number = 0;
        // Ends because the child is dead and the parent closed its own write end; with that end
        // open, this read would block forever. Writes this small are atomic on a pipe, so no
        // number arrives in part.
        while (::read(pipe_ends[0], &number, sizeof number) == sizeof number)
            committed = number;
        ::close(pipe_ends[0]);

        // The killed child never closed its connection, so this open has to recover whatever was
        // left in the write-ahead log.
        SqliteHistoryStore store(path);
        ASSERT_EQ(store.open().outcome, StoreOpening::Opened) << "round " << round;
        StoredHistory stored = store.read_all();
        std::set<std::string> addresses;
        for (const Visit& visit : stored.visits)
            addresses.insert(visit.address);
        // Checks only what was reported. One more visit may be stored, if the kill came between
        // its commit and the write to the pipe.
        for (int i = 0; i <= committed; ++i)
            ASSERT_TRUE(
                addresses.count("https://r" + std::to_string(round) + ".example/" + std::to_string(i)))
                << "round " << round << ", visit " << i << " of " << committed;
        int favourites = 0;
        // The upper bound leaves out a favourite saved for a visit that was never reported; the
        // lower one leaves out earlier rounds.
        for (const Favourite& favourite : stored.favourites)
            favourites += favourite.id > round * 100000 && favourite.id <= round * 100000 + committed + 1;
        // Multiples of 7 from 0 to committed: for 40 these are 0, 7, 14, 21, 28 and 35, which is
        // 40 / 7 + 1 = 6.
        EXPECT_EQ(favourites, committed / 7 + 1) << "round " << round;
    }
}

// A store that records the calls it is given, from the service's thread.
class ListStore final : public HistoryStore {
public:
    OpenResult open() override
    {
        calls.push_back("open");
        return { StoreOpening::Opened, {} };
    }
    StoredHistory read_all() override
    {
        calls.push_back("read");
        return held;
    }
    void add_visit(const std::string& address, const std::string&, std::int64_t) override
    {
        calls.push_back("visit " + address);
    }
    void set_title(const std::string& address, const std::string& title) override
    {
        calls.push_back("title " + address + " " + title);
    }
    void remove_visit(const std::string& address) override { calls.push_back("remove " + address); }
    void remove_visits(std::int64_t, std::int64_t) override { calls.push_back("remove range"); }
    void save_favourite(const Favourite& f) override { calls.push_back("favourite " + f.name); }
    void remove_favourite(std::int64_t) override { calls.push_back("unfavourite"); }
    void set_ended_normally(bool ended) override { calls.push_back(ended ? "ended" : "running"); }
    void set_last_page(const std::string& address) override { calls.push_back("last " + address); }

    // What read_all hands out as a copy; set it before the service loads.
    StoredHistory held;
    // Has no lock although the service's thread appends to it, so the test reads it only right
    // after flush().
    std::vector<std::string> calls;
};

TEST(HistoryService, ChangesBeforeTheLoadWaitForItAndApplyOverWhatWasStored)
{
    ListStore store;
    store.held.visits = { { "https://old.example/", "旧", 10, 3 }, { "https://gone.example/", "去", 5, 1 } };
    store.held.favourites = { { 1, "旧收藏", "https://old.example/", "", 1 } };
    store.held.ended_normally = false;
    store.held.last_page = "https://old.example/";
    // The service takes its time from this variable, so the expected last_visit is exactly 1000.
    std::int64_t clock = 1000;
    History history(store, [&clock] { return clock; });

    history.record_visit("https://old.example/", "旧页");
    history.remove("https://gone.example/");
    history.add_favourite("新收藏", "https://new.example/", "文件夹");
    // Only the recorded visit is known so far. The stored ones are not loaded, and the removal has
    // nothing to take away yet.
    EXPECT_EQ(history.entries().size(), 1u);
    history.flush();
    EXPECT_TRUE(store.calls.empty()) << "nothing reaches the store before it is opened";

    std::optional<HistoryLoad> told;
    history.load([&told](const HistoryLoad& load) { told = load; });
    ASSERT_TRUE(test::spin_until([&] { return told.has_value(); }));
    EXPECT_FALSE(told->ended_normally);
    EXPECT_EQ(told->last_page, "https://old.example/");

    ASSERT_EQ(history.entries().size(), 1u);
    const HistoryEntry* old = history.find("https://old.example/");
    ASSERT_NE(old, nullptr);
    // Three stored visits plus the one recorded before loading. Title and time come from the newer
    // visit.
    EXPECT_EQ(old->visit.visit_count, 4);
    EXPECT_EQ(old->visit.title, "旧页");
    EXPECT_EQ(old->visit.last_visit, 1000);
    EXPECT_EQ(history.find("https://gone.example/"), nullptr);
    ASSERT_EQ(history.favourites().size(), 2u);
    // The favourite was added before stored id 1 was known, and must still end up with a higher
    // id.
    EXPECT_GT(history.favourites()[1].id, history.favourites()[0].id);

    history.end_run();
    history.flush();
    // The run is marked as running only after the read, or the read would see this run's own mark.
    // The waiting changes follow in the order they were made, and the end mark comes last.
    EXPECT_EQ(store.calls,
        (std::vector<std::string> { "open", "read", "running", "visit https://old.example/",
            "remove https://gone.example/", "favourite 新收藏", "ended" }));
}

TEST(HistoryService, CopyFollowsEveryChangeAndTheFileGetsThemToo)
{
    test::TempDir dir;
    const std::string path = dir.path() + "/history.db";
    std::int64_t clock = 86400 * 3;
    {
        SqliteHistoryStore store(path);
        History history(store, [&clock] { return clock; });
        history.load(nullptr);
        history.finish_loading();
        history.record_visit("https://a.example/", "A");
        clock += 10;
        history.record_visit("https://b.example/", "B");
        history.retitle("https://b.example/", "Bee");
        clock += 10;
        history.record_visit("https://c.example/", "C");
        // Covers 259205 to 259215. Only b, visited at 259210, falls inside; a is at 259200 and c
        // at 259220.
        history.remove_between(86400 * 3 + 5, 86400 * 3 + 15);
        EXPECT_EQ(history.find("https://b.example/"), nullptr);
        EXPECT_NE(history.find("https://c.example/"), nullptr);
        // The folded form is the address, a space and the title in lower case.
        EXPECT_EQ(history.visits().folded(*history.find("https://a.example/")), "https://a.example/ a");
        auto id = history.add_favourite("甲", "https://a.example/", "");
        history.change_favourite({ id, "甲站", "https://a.example/", "常用", 0 });
        EXPECT_EQ(history.favourite_for("https://a.example/")->folder, "常用");
    }
    // The block above ended without flush() or end_run(). History is destroyed before the store it
    // refers to, and by then every change must have reached the file.
    SqliteHistoryStore store(path);
    store.open();
    StoredHistory stored = store.read_all();
    ASSERT_EQ(stored.visits.size(), 2u);
    EXPECT_EQ(stored.visits[0].address, "https://c.example/");
    EXPECT_EQ(stored.visits[1].address, "https://a.example/");
    ASSERT_EQ(stored.favourites.size(), 1u);
    EXPECT_EQ(stored.favourites[0].name, "甲站");
    EXPECT_EQ(stored.favourites[0].folder, "常用");
}

} // namespace
} // namespace zeph
