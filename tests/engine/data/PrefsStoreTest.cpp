/*
 * Tests a key and value store that lives in a SQLite file or in memory. One set of tests runs on
 * both kinds to hold them to the same behaviour; the rest open real files in a temporary folder
 * and cover damage, missing permissions and a lock held by another connection. Those tests share a
 * pattern: prepare the file, start capturing the log, open the store, then check its values, its
 * log lines and the bytes left on disk. A store that cannot use its file for writing still works
 * for the session and reports that it is not persistent.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/data/PrefsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp writes the final name over the X characters, so it needs a buffer it may change.
        // The path is stored only if the folder was made.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        // A test may have taken write permission from the folder, and without it the entries
        // inside cannot be removed. The error_code overloads keep a failure from throwing out of
        // the destructor.
        fs::permissions(_path, fs::perms::owner_all, ignored);
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Existing content is replaced, and the temporary stream closes the file at the end of the
// statement, before a store opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// sqlite3_open creates the file if needed. The ASSERT macros need a function that returns void,
// and a failure leaves only this helper, not the test that called it.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Directory order is unspecified, so the list is sorted. A moved database then comes before its
// own "-wal" file, whose name is the same with a suffix.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// ----- behaviour shared by both kinds of store -----

struct StoreKind {
    const char* Name;
    bool Persistent;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of StoreKind.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.Name;
}

class PrefsStoreBehaviourTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        _store = GetParam().Persistent ? PrefsStore::OpenFile(_dir.Path() / "prefs.db")
                                       : PrefsStore::InMemory();
        ASSERT_NE(_store, nullptr);
        // A file store that fell back to memory would pass the shared tests without touching a
        // file; this stops it.
        ASSERT_EQ(_store->IsPersistent(), GetParam().Persistent);
    }

    // Members are destroyed in reverse order, so the store closes before its folder is removed.
    TempDirectory _dir;
    std::unique_ptr<PrefsStore> _store;
};

TEST_P(PrefsStoreBehaviourTest, MissingKeysGiveTheFallback) {
    EXPECT_FALSE(_store->HasKey("absent"));
    EXPECT_EQ(_store->GetString("absent"), "");
    EXPECT_EQ(_store->GetString("absent", "fb"), "fb");
    EXPECT_EQ(_store->GetInt("absent"), 0);
    EXPECT_EQ(_store->GetInt("absent", -3), -3);
}

TEST_P(PrefsStoreBehaviourTest, ValuesRoundTripAndOverwrite) {
    _store->SetString("name", "Runner");
    _store->SetInt("coins", 250);
    // The ends of the int range show that nothing is narrowed on the way in or out.
    _store->SetInt("min", INT_MIN);
    _store->SetInt("max", INT_MAX);
    _store->SetString("empty", "");
    EXPECT_EQ(_store->GetString("name"), "Runner");
    EXPECT_EQ(_store->GetInt("coins"), 250);
    EXPECT_EQ(_store->GetInt("min", 1), INT_MIN);
    EXPECT_EQ(_store->GetInt("max"), INT_MAX);
    EXPECT_TRUE(_store->HasKey("empty"));
    EXPECT_EQ(_store->GetString("empty", "fb"), "");

    _store->SetInt("coins", 251);
    EXPECT_EQ(_store->GetInt("coins"), 251);
}

TEST_P(PrefsStoreBehaviourTest, ValuesAreTyped) {
    _store->SetString("digits", "12");
    _store->SetInt("number", 12);
    // Text made of digits is not converted: reading it as a number gives the fallback 7, not 12.
    EXPECT_EQ(_store->GetInt("digits", 7), 7);
    EXPECT_EQ(_store->GetString("digits"), "12");
    EXPECT_EQ(_store->GetString("number", "fb"), "fb");
    EXPECT_EQ(_store->GetInt("number"), 12);
    EXPECT_TRUE(_store->HasKey("digits"));
    EXPECT_TRUE(_store->HasKey("number"));

    // A new write replaces the type along with the value.
    _store->SetString("number", "now text");
    EXPECT_EQ(_store->GetInt("number", -1), -1);
    EXPECT_EQ(_store->GetString("number"), "now text");
}

TEST_P(PrefsStoreBehaviourTest, DeleteKeyAndDeleteAll) {
    _store->SetString("a", "1");
    _store->SetInt("b", 2);
    _store->SetInt("c", 3);
    _store->DeleteKey("a");
    // Deleting a key that does not exist must do no harm.
    _store->DeleteKey("never-set");
    EXPECT_FALSE(_store->HasKey("a"));
    EXPECT_EQ(_store->GetString("a", "gone"), "gone");
    EXPECT_TRUE(_store->HasKey("b"));

    _store->DeleteAll();
    EXPECT_FALSE(_store->HasKey("b"));
    EXPECT_FALSE(_store->HasKey("c"));
    // The store has to stay usable after it is emptied.
    _store->SetInt("b", 4);
    EXPECT_EQ(_store->GetInt("b"), 4);
}

TEST_P(PrefsStoreBehaviourTest, UnicodeLargeAndBinaryTextSurvive) {
    const std::string unicode =
        "\xe3\x83\xa9\xe3\x83\xb3\xe3\x83\x8a\xe3\x83\xbc \xf0\x9f\x8f\x83 \xc3\xa9";
    std::string large;
    // Builds a little over 100 KiB of text, to cover values far larger than a typical setting.
    for (int i = 0; large.size() < 100 * 1024; ++i) large += "{\"run\":" + std::to_string(i) + "},";
    // The explicit length keeps the NUL and the b after it; the constructor without a length would
    // stop at "a".
    const std::string withNul("a\0b", 3);

    // The same text serves as key and value, so both must keep their bytes.
    _store->SetString(unicode, unicode);
    _store->SetString("large", large);
    _store->SetString("nul", withNul);
    EXPECT_EQ(_store->GetString(unicode), unicode);
    EXPECT_EQ(_store->GetString("large"), large);
    EXPECT_EQ(_store->GetString("nul"), withNul);
}

TEST_P(PrefsStoreBehaviourTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
    const std::vector<std::string> keys{
        "it's",
        "\"quoted\"",
        "'; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs;--",
        "a%",
        "a_",
        "?1",
        "",
    };
    // Values start at 1 because a missing key reads as 0 and would otherwise look like the first
    // entry.
    for (size_t i = 0; i < keys.size(); ++i) _store->SetInt(keys[i], static_cast<int>(i) + 1);
    _store->SetString("value", "x' OR '1'='1");

    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(_store->GetInt(keys[i]), static_cast<int>(i) + 1) << keys[i];
    }
    EXPECT_EQ(_store->GetString("value"), "x' OR '1'='1");
    // As LIKE patterns, both "a%" and "a_" would match "ab".
    EXPECT_FALSE(_store->HasKey("ab")) << "keys are not patterns";
    // If the key were used as a pattern, this would delete "a_" as well.
    _store->DeleteKey("a%");
    EXPECT_TRUE(_store->HasKey("a_"));
}

// The last argument names each run after its kind, so a failure shows Memory or File instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Kinds, PrefsStoreBehaviourTest,
                         ::testing::Values(StoreKind{"Memory", false}, StoreKind{"File", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ----- the file store -----

class PrefsFileTest : public ::testing::Test {
protected:
    // Only a path: nothing exists there until a test writes a file or opens a store.
    fs::path File() const { return _dir.Path() / "prefs.db"; }

    TempDirectory _dir;
};

TEST_F(PrefsFileTest, ValuesPersistAcrossReopenAndTheParentIsCreated) {
    const fs::path file = _dir.Path() / "nested" / "deeper" / "prefs.db";
    {
        // The inner scope closes the store, so the values read later can only come from the file.
        auto store = PrefsStore::OpenFile(file);
        ASSERT_TRUE(store->IsPersistent());
        store->SetString("name", "Runner");
        store->SetInt("level", 12);
        store->SetInt("removed", 1);
        store->DeleteKey("removed");
    }
    LogCapture capture;
    auto reopened = PrefsStore::OpenFile(file);
    EXPECT_TRUE(reopened->IsPersistent());
    EXPECT_EQ(reopened->GetString("name"), "Runner");
    EXPECT_EQ(reopened->GetInt("level"), 12);
    EXPECT_FALSE(reopened->HasKey("removed"));
    // Opening a healthy file logs nothing.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PrefsFileTest, TwoStoresOnOneFileSeeEachOthersWrites) {
    auto first = PrefsStore::OpenFile(File());
    auto second = PrefsStore::OpenFile(File());
    first->SetInt("coins", 10);
    // A store must not answer from values it read earlier, since another store on the file may
    // have changed them.
    EXPECT_EQ(second->GetInt("coins"), 10);
    second->SetString("skin", "gold");
    EXPECT_EQ(first->GetString("skin"), "gold");
    second->DeleteAll();
    EXPECT_FALSE(first->HasKey("coins"));
}

TEST_F(PrefsFileTest, CommittedWriteIsOnDiskWhileTheStoreIsStillOpen) {
    auto store = PrefsStore::OpenFile(File());
    store->SetString("save", "{\"distance\":1234}");

    // A plain SQLite reader stands in for the next launch after a crash.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // This query depends on the table and column names in the file, so renaming them breaks
    // existing saves as well as this test.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'save'", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                 "{\"distance\":1234}");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Make writes a file that the store must refuse.
struct DamagedFile {
    const char* Name;
    std::function<void(const fs::path&)> Make;
    const char* Problem;  // what the error line says was wrong
};

void PrintTo(const DamagedFile& damaged, std::ostream* out) {
    *out << damaged.Name;
}

class PrefsDamagedFileTest : public PrefsFileTest,
                             public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(PrefsDamagedFileTest, IsMovedAsideUntouchedAndAFreshStoreStarts) {
    GetParam().Make(File());
    // The bytes are taken before the store opens the file, to prove later that the moved copy is
    // unchanged.
    const std::string original = ReadBytes(File());

    LogCapture capture;
    auto store = PrefsStore::OpenFile(File());
    // One problem gives one log line. Stopping here on a mismatch also protects the index below.
    ASSERT_EQ(capture.Lines().size(), 1u);
    const LogLine& line = capture.Lines()[0];
    EXPECT_EQ(line.Level, LogLevel::Error);
    EXPECT_NE(line.Text.find(File().string()), std::string::npos) << line.Text;
    EXPECT_NE(line.Text.find(GetParam().Problem), std::string::npos) << line.Text;

    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("fresh", 1);
    EXPECT_EQ(store->GetInt("fresh"), 1);

    const auto aside = AsideFiles(_dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    // The stamp is a date of eight digits, a T and a time of six, so it is exact to the second.
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                 std::regex(R"(prefs\.db\.damaged-\d{8}T\d{6})")))
        << aside[0];
    EXPECT_EQ(ReadBytes(aside[0]), original);
    // The message names the new place as well as the old one, so the player's data can be found
    // again.
    EXPECT_NE(line.Text.find(aside[0].string()), std::string::npos) << line.Text;
}

// Each row gets further than the one before: not a database, a database without the table, a table
// with the wrong columns, and the right columns without the primary key.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsDamagedFileTest,
    ::testing::Values(
        DamagedFile{"Garbage",
                    [](const fs::path& file) {
                        std::string bytes = "this is not a database\n";
                        // The low byte of i * 37 runs through all 256 values, as 37 is odd. For
                        // example, i = 7 gives 259, which is stored as 3.
                        for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>(i * 37));
                        WriteBytes(file, bytes);
                    },
                    "not a SQLite database"},
        DamagedFile{"OtherTables",
                    [](const fs::path& file) {
                        RunSql(file,
                               "CREATE TABLE scores (run INTEGER); INSERT INTO scores VALUES (1);");
                    },
                    "no 'prefs' table"},
        DamagedFile{"WrongColumns",
                    [](const fs::path& file) {
                        RunSql(file,
                               "CREATE TABLE prefs (a, b, c); INSERT INTO prefs VALUES (1, 2, 3);");
                    },
                    "columns (a, b, c) where (key, value)"},
        DamagedFile{
            "KeyNotPrimary",
            [](const fs::path& file) { RunSql(file, "CREATE TABLE prefs (key TEXT, value);"); },
            "'key' as its primary key"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PrefsFileTest, JournalFilesMoveWithTheDamagedFile) {
    WriteBytes(File(), std::string(2048, 'x'));
    fs::path wal = File();
    // Appending with += extends the file name; the / operator would name an entry inside it.
    wal += "-wal";
    WriteBytes(wal, "wal bytes");

    auto store = PrefsStore::OpenFile(File());
    const auto aside = AsideFiles(_dir.Path());
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(ReadBytes(aside[0]), std::string(2048, 'x'));
    // SQLite pairs a journal with its database by name, so both must get the same stamp. A journal
    // left behind would sit beside the new database.
    EXPECT_EQ(aside[1].string(), aside[0].string() + "-wal");
    EXPECT_EQ(ReadBytes(aside[1]), "wal bytes");
}

TEST_F(PrefsFileTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    std::vector<std::string> originals;
    for (const char* text : {"first garbage file", "second garbage file"}) {
        originals.push_back(std::string(text) + std::string(1024, '!'));
        WriteBytes(File(), originals.back());
        // The returned store is destroyed at the end of this statement, so the next round replaces
        // a closed file. Both rounds can fall within one second, when the stamp alone would give
        // the same name twice.
        PrefsStore::OpenFile(File());
    }
    std::vector<std::string> kept;
    for (const auto& file : AsideFiles(_dir.Path())) kept.push_back(ReadBytes(file));
    // Only the contents matter, not which copy got which name, so both lists are sorted.
    std::sort(kept.begin(), kept.end());
    std::sort(originals.begin(), originals.end());
    EXPECT_EQ(kept, originals);
}

TEST_F(PrefsFileTest, FolderThatCannotBeCreatedFallsBackToMemory) {
    const fs::path blocker = _dir.Path() / "not-a-folder";
    // A regular file where a parent folder is needed stops even root, so this case needs no check
    // of the user.
    WriteBytes(blocker, "a file where the folder should be");
    const fs::path file = blocker / "prefs.db";

    LogCapture capture;
    auto store = PrefsStore::OpenFile(file);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].Level, LogLevel::Error);
    EXPECT_NE(capture.Lines()[0].Text.find(file.string()), std::string::npos);
    EXPECT_FALSE(store->IsPersistent());
    store->SetString("still", "works");
    EXPECT_EQ(store->GetString("still"), "works");
    EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");
}

// Root ignores permission bits, so these only mean something for a normal user.
class PrefsReadOnlyTest : public PrefsFileTest {
protected:
    void SetUp() override {
        // Skipping in SetUp also skips the test body.
        if (geteuid() == 0) GTEST_SKIP() << "root can write to read-only folders";
    }
    void MakeReadOnly() {
        // These permissions replace the old ones. Execute stays so that files inside can still be
        // reached; without write, nothing can be created or renamed in the folder.
        fs::permissions(_dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    }
};

TEST_F(PrefsReadOnlyTest, ReadOnlyFolderFallsBackToMemoryWithOneError) {
    MakeReadOnly();
    LogCapture capture;
    auto store = PrefsStore::OpenFile(File());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].Level, LogLevel::Error);
    EXPECT_NE(capture.Lines()[0].Text.find(File().string()), std::string::npos);
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("coins", 5);
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PrefsReadOnlyTest, SavedFileInAReadOnlyFolderIsReadButLeftAsItWas) {
    // The temporary store closes here, before the bytes are read and before the folder becomes
    // read-only.
    PrefsStore::OpenFile(File())->SetInt("coins", 42);
    const std::string before = ReadBytes(File());
    MakeReadOnly();

    LogCapture capture;
    auto store = PrefsStore::OpenFile(File());
    EXPECT_EQ(capture.Count(LogLevel::Error, File().string()), 1);
    // With the count above, this shows that the error about the file is the only line logged.
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("coins"), 42);
    // The change lives in memory for the session, while the file keeps 42.
    store->SetInt("coins", 43);
    EXPECT_EQ(store->GetInt("coins"), 43);
    EXPECT_EQ(ReadBytes(File()), before);
}

TEST_F(PrefsReadOnlyTest, ReadOnlyFileKeepsItsValuesForTheSession) {
    PrefsStore::OpenFile(File())->SetInt("coins", 42);
    const std::string before = ReadBytes(File());
    // Here only the file is protected and the folder stays writable, so moving the file aside
    // would be possible.
    fs::permissions(File(), fs::perms::owner_read);

    LogCapture capture;
    auto store = PrefsStore::OpenFile(File());
    EXPECT_EQ(capture.Count(LogLevel::Error, File().string()), 1);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("coins"), 42);
    store->SetInt("coins", 43);
    EXPECT_EQ(store->GetInt("coins"), 43);
    EXPECT_EQ(ReadBytes(File()), before);
    // A file that cannot be written is not a damaged one and must stay in place.
    EXPECT_TRUE(AsideFiles(_dir.Path()).empty());
}

// Another process holding the write lock: the write waits a few milliseconds at most, the
// game reads its own value back, and a later frame writes it once the lock is gone.
TEST_F(PrefsFileTest, ALockedStoreKeepsWritesInMemoryAndWritesThemOnALaterFrame) {
    auto store = PrefsStore::OpenFile(File());
    store->SetString("kept", "before");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once but still lets other connections read.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture capture;
    // False means that the value has not reached the file. It is kept in memory, and a second
    // write to the same key replaces the first.
    EXPECT_FALSE(store->SetString("Progress", "one"));
    EXPECT_FALSE(store->SetInt("coins", 5));
    EXPECT_FALSE(store->SetString("Progress", "two"));
    store->DeleteKey("kept");
    EXPECT_EQ(store->GetString("Progress"), "two");
    EXPECT_EQ(store->GetInt("coins"), 5);
    // The row is still in the file, so a waiting delete has to hide it from reads.
    EXPECT_FALSE(store->HasKey("kept"));
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_FALSE(store->RetryPendingWrites());  // still locked
    // Four changes and a failed retry give one warning, so a long lock does not flood the log.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "kept in memory"), 1);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->RetryPendingWrites());
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(capture.Count(LogLevel::Log, "now saved"), 1);
    // A second store reads from the file, which proves that the waiting writes and the delete
    // arrived there.
    auto reopened = PrefsStore::OpenFile(File());
    EXPECT_EQ(reopened->GetString("Progress"), "two");
    EXPECT_EQ(reopened->GetInt("coins"), 5);
    EXPECT_FALSE(reopened->HasKey("kept"));
}

TEST_F(PrefsFileTest, IntegersBeyondTheIntRangeReadAsTheFallback) {
    // SetInt takes an int and cannot store such numbers, so the table is made by hand, with the
    // layout the store accepts. The big value is 2^32 + 1.
    RunSql(File(),
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
           "INSERT INTO prefs VALUES ('big', 4294967297), ('small', -4294967297), ('ok', -7);");
    auto store = PrefsStore::OpenFile(File());
    EXPECT_EQ(store->GetInt("big", 3), 3);  // not its low 32 bits, 1
    EXPECT_EQ(store->GetInt("small", 3), 3);
    // The value within range shows that the rows are being read, so the fallbacks above are not
    // due to a missing table.
    EXPECT_EQ(store->GetInt("ok", 3), -7);
}

TEST_F(PrefsFileTest, AnyValueIsReadAsTextWithItsType) {
    RunSql(File(),
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
           "INSERT INTO prefs VALUES ('i', 42), ('r', 1.5), ('t', 'text'), ('b', x'00ff41');");
    auto store = PrefsStore::OpenFile(File());
    struct Case {
        const char* key;
        // The expected blob is the three bytes 00, ff and 41. Its literal is split because a hex
        // escape takes every hex digit after it and would swallow the A, and the length is given
        // because the first byte is NUL.
        std::string text;
        const char* type;
    } cases[] = {{"i", "42", "integer"},
                 {"r", "1.5", "real"},
                 {"t", "text", "text"},
                 {"b",
                  std::string("\0\xff"
                              "A",
                              3),
                  "blob"}};
    for (const auto& c : cases) {
        auto value = store->GetAny(c.key);
        // Stops before the result is dereferenced if the key was not found.
        ASSERT_TRUE(value) << c.key;
        EXPECT_EQ(value->text, c.text) << c.key;
        EXPECT_EQ(value->type, c.type) << c.key;
    }
    EXPECT_FALSE(store->GetAny("missing"));
}

}  // namespace
}  // namespace engine
