/*
 * Keeps key/value preferences in a SQLite file and goes on in memory when that file cannot be
 * used. OpenFile has OpenAt check the file and sort the result into an Outcome: a usable file
 * becomes a store through Make and Prepare, a damaged one is moved aside and replaced, and an
 * unwritable one is copied into a memory database. Setters and deletes go through Write, which
 * queues in _pending what SQLite will not take now. Reads look in that queue before the database,
 * so they see unsaved changes. The store's methods share one mutex, and the private helpers under
 * them expect it to be held.
 */
#include "engine/data/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Another process (a second copy of the game, a backup tool) may hold the write lock. Opening
// happens once, before play, and may wait for it; a write during play waits a few
// milliseconds at most and is otherwise kept for a later frame.
constexpr int OpenBusyTimeoutMs = 2000;
constexpr int PlayBusyTimeoutMs = 3;
// The last attempt, when the store closes, may wait a little longer.
constexpr int CloseBusyTimeoutMs = 500;

// BEGIN IMMEDIATE takes the write lock first, so if two processes both find a new file, the second
// one waits and then meets the table the first one made, which IF NOT EXISTS passes over. The same
// property lets OpenMemoryCopyOf run this on a copy that already has the table.
constexpr const char* CreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// The value column has no declared type, so SQLite keeps each value as the type it was bound
// with; that type is what keeps GetInt from reading a text and the other way round.
constexpr const char* SelectValue = "SELECT value FROM prefs WHERE key = ?1";
// One statement covers both a new key and an existing one; excluded.value is the value that the
// insert tried to store. A key may change from text to integer this way.
constexpr const char* UpsertValue =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* SelectKey = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* DeleteValue = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteValues = "DELETE FROM prefs";

// Decides what OpenFile does next: Damaged lets the file be moved away and replaced, while
// Unwritable leaves it where it is and moves the session to memory. A wrong Damaged would
// therefore take a player's good file out of use.
enum class Outcome { Ready, Damaged, Unwritable };

// SQLite leaves the handle null after a failed open only when it could not allocate one. The text
// describes the connection's latest failure, so it has to be fetched before another call on that
// connection.
std::string ErrorText(sqlite3* db) {
    return db == nullptr ? "out of memory" : sqlite3_errmsg(db);
}

// Extended result codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
// is 11, which is SQLITE_CORRUPT. Lock, permission and I/O errors do not count as damage.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement and collects its first column as text.
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    // A failed prepare leaves this null, so the early return has nothing to finalize. Rows read
    // before a later step fails stay in `rows`; callers check the code first.
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        rows.emplace_back(text == nullptr ? "" : text);
    }
    sqlite3_finalize(raw);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string joined;
    for (const auto& item : items) joined += (joined.empty() ? "" : ", ") + item;
    return joined;
}

// Why the file cannot hold preferences, or empty when its schema is ours (or there is none
// yet, in which case `empty` is set).
int CheckSchema(sqlite3* db, std::string& problem, bool& empty) {
    std::vector<std::string> tables;
    // Two kinds of failure are kept apart: the return code reports that SQLite could not read the
    // schema, while `problem` reports a schema that was read well but is not ours.
    int code = QueryColumn(db, "SELECT name FROM sqlite_master WHERE type = 'table'", tables);
    if (code != SQLITE_OK) return code;
    empty = tables.empty();
    if (empty) return SQLITE_OK;
    if (std::find(tables.begin(), tables.end(), "prefs") == tables.end()) {
        problem = "it has tables (" + Joined(tables) + ") but no 'prefs' table";
        return SQLITE_OK;
    }
    std::vector<std::string> columns;
    // The order matters because the names are compared as a list: a table declared as (value,
    // key), or one with a third column, is refused.
    code = QueryColumn(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", columns);
    if (code != SQLITE_OK) return code;
    std::vector<std::string> primary;
    // pk is above 0 for each column of the primary key, so a key made of both columns gives two
    // names here and does not match.
    code = QueryColumn(db, "SELECT name FROM pragma_table_info('prefs') WHERE pk > 0", primary);
    if (code != SQLITE_OK) return code;
    if (columns != std::vector<std::string>{"key", "value"}) {
        problem = "its 'prefs' table has columns (" + Joined(columns) +
                  ") where (key, value) were expected";
    } else if (primary != std::vector<std::string>{"key"}) {
        problem = "its 'prefs' table does not have 'key' as its primary key";
    }
    return SQLITE_OK;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // Eight digits, a T and six digits make 15 characters, well within the buffer, with no colon
    // or slash to trouble a file name.
    const size_t length = std::strftime(text, sizeof(text), "%Y%m%dT%H%M%S", &utc);
    return std::string(text, length);
}

// Appends to the name itself with +=, where the / operator would start a new path component:
// "prefs.db" and "-wal" give "prefs.db-wal", the name SQLite uses for the journal.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Moves the file and its journal companions to "<file>.damaged-<UTC stamp>" (numbered when
// that exists), keeping the -wal/-shm suffixes so the set still opens as one database.
// Returns the new name of the main file, or empty with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
    namespace fs = std::filesystem;
    const std::string stamp = ".damaged-" + UtcStamp();
    fs::path aside = WithSuffix(file, stamp);
    // The -wal name is tested as well, so the moved database cannot end up beside a journal left
    // by an earlier one. If the plain stamp is taken, the next names tried end in -1, -2 and so
    // on.
    for (int n = 1; fs::exists(aside, error) || fs::exists(WithSuffix(aside, "-wal"), error); ++n) {
        aside = WithSuffix(file, stamp + "-" + std::to_string(n));
    }
    if (error) return {};
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        std::error_code ignored;
        if (fs::exists(from, ignored)) fs::rename(from, WithSuffix(aside, companion), ignored);
    }
    fs::rename(file, aside, error);
    return error ? fs::path{} : aside;
}

// True for a missing or empty file too: SQLite starts a new database in either.
bool HasDatabaseHeader(const std::filesystem::path& file) {
    // The length is given because the 16-byte header ends in a zero byte; built from the pointer
    // alone, the view would stop after 15 characters.
    constexpr std::string_view Header("SQLite format 3\0", 16);
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size == 0) return true;  // missing, or unreadable: left to SQLite to report
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    char start[Header.size()] = {};
    in.read(start, sizeof(start));
    // A file shorter than the header fails on the count, so a few stray bytes are reported as not
    // being a database.
    return in.gcount() == static_cast<std::streamsize>(Header.size()) &&
           std::string_view(start, sizeof(start)) == Header;
}

std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        // In a URI these three would start an escape, the query or the fragment. '#' is 0x23, so
        // its high and low halves pick '2' and '3', and "a#b" becomes "a%23b".
        if (c == '%' || c == '?' || c == '#') {
            constexpr char Hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += Hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += Hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Copies every page of the database at `name` into `target`; false leaves nothing useful.
bool CopyDatabase(const std::string& name, int flags, sqlite3* target) {
    sqlite3* source = nullptr;
    bool done = false;
    if (sqlite3_open_v2(name.c_str(), &source, flags, nullptr) == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main")) {
            // A page count of -1 copies all that remains in one step; a result other than
            // SQLITE_DONE, such as a busy source, counts as failure.
            done = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            sqlite3_backup_finish(backup);
        }
    }
    // Runs after a failed open too, since SQLite usually hands back a handle even then. Closing
    // null does nothing.
    sqlite3_close_v2(source);
    return done;
}

// The statements are prepared once and reused, so each use has to end with a reset: a SELECT left
// on its row would keep its read transaction open, and SQLite refuses new bindings on a statement
// that is still running.
struct ResetOnExit {
    sqlite3_stmt* Statement;
    ~ResetOnExit() {
        sqlite3_reset(Statement);
        sqlite3_clear_bindings(Statement);
    }
};

// The explicit size keeps zero bytes inside a text, and SQLITE_TRANSIENT makes SQLite take its own
// copy, so the string need not outlive the call. An empty string binds as empty text, not as NULL,
// which the column would refuse.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

// Carries the connection together with the verdict on it. Fail moves the whole object out, so the
// connection stays open after a failure until the receiver drops or resets it.
struct PrefsStore::Opened {
    Database Db;
    Outcome Result = Outcome::Ready;
    std::string Problem;

    Opened Fail(Outcome outcome, std::string problem) {
        Result = outcome;
        Problem = std::move(problem);
        return std::move(*this);
    }
};

// The v2 form accepts statements that are still alive and finishes closing once they are
// finalized, so the order in which the handles are destroyed does not matter.
void PrefsStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void PrefsStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// Takes over the connection but prepares no statements. Make calls Prepare next; a store built
// directly with an empty Database skips that and answers reads with their fallbacks.
PrefsStore::PrefsStore(Key, Database db, std::filesystem::path file, bool persistent)
    : _file(std::move(file)), _persistent(persistent), _db(std::move(db)) {}

PrefsStore::~PrefsStore() {
    std::lock_guard lock(_mutex);
    if (_pending.empty() || !_db) return;
    // FlushLocked stops at the first failure, so a lock that stays held costs about one such wait,
    // not one for each queued change.
    sqlite3_busy_timeout(_db.get(), CloseBusyTimeoutMs);
    if (FlushLocked()) return;
    Debug::LogError("Preferences: {} change(s) could not be saved in '{}' ({}) and are lost",
                    _pending.size(), _file.empty() ? std::string("memory") : _file.string(),
                    _lastError);
}

PrefsStore::Opened PrefsStore::OpenAt(const std::filesystem::path& file) {
    Opened opened;
    // Looked at before SQLite opens it: SQLite would take a -wal beside a foreign file for its
    // own, replay it and delete it, and that file is part of what has to be kept.
    if (!HasDatabaseHeader(file)) {
        return opened.Fail(Outcome::Damaged, "it is not a SQLite database");
    }
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the code is checked, because a failed open can still return a handle that needs
    // closing and that holds the error text read below.
    opened.Db.reset(raw);
    if (code != SQLITE_OK) {
        return opened.Fail(IsDamage(code) ? Outcome::Damaged : Outcome::Unwritable, ErrorText(raw));
    }
    sqlite3_busy_timeout(raw, OpenBusyTimeoutMs);
    // Asking for read-write access is not enough: SQLite may quietly open a write-protected file
    // as read-only, and the first save would then be the one to fail.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return opened.Fail(Outcome::Unwritable, "the file is read-only");
    }

    // Checks that only read come first, so a file that turns out not to be ours is moved
    // aside exactly as it was found.
    std::vector<std::string> check;
    int step = QueryColumn(raw, "PRAGMA quick_check", check);
    if (step != SQLITE_OK) {
        if ((step & 0xff) == SQLITE_NOTADB) {
            return opened.Fail(Outcome::Damaged, "it is not a SQLite database");
        }
        // A file that is merely locked or hard to read comes out as Unwritable, so it is not moved
        // aside as if it were broken.
        return opened.Fail(IsDamage(step) ? Outcome::Damaged : Outcome::Unwritable, ErrorText(raw));
    }
    // A sound database gives the single row "ok"; otherwise the rows describe problems, and the
    // first is enough for the message.
    if (check.empty() || check.front() != "ok") {
        return opened.Fail(Outcome::Damaged, "it failed the integrity check: " +
                                                 (check.empty() ? "no result" : check.front()));
    }
    std::string schemaProblem;
    bool empty = false;
    step = CheckSchema(raw, schemaProblem, empty);
    if (step != SQLITE_OK) {
        return opened.Fail(IsDamage(step) ? Outcome::Damaged : Outcome::Unwritable, ErrorText(raw));
    }
    if (!schemaProblem.empty()) return opened.Fail(Outcome::Damaged, schemaProblem);

    // WAL with full sync: a committed write survives a crash or power cut, and readers (a
    // second store on the same file) never block the writer.
    std::vector<std::string> mode;
    step = QueryColumn(raw, "PRAGMA journal_mode = WAL", mode);
    if (step != SQLITE_OK) {
        return opened.Fail(Outcome::Unwritable,
                           "its journal cannot be kept beside it: " + ErrorText(raw));
    }
    if (mode.empty() || mode.front() != "wal") {
        return opened.Fail(Outcome::Unwritable, "it cannot keep a write-ahead journal beside it");
    }
    // The synchronous setting belongs to the connection, not the file, so it is set at each open.
    // The schema is created only when CheckSchema found no tables.
    if (sqlite3_exec(raw, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        (empty && sqlite3_exec(raw, CreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK)) {
        // Copied before the rollback, which would replace the connection's message. The rollback
        // ends a transaction that CreateSchema may have left open halfway; if none is open, its
        // error is ignored.
        std::string problem = ErrorText(raw);
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        return opened.Fail(Outcome::Unwritable, problem);
    }
    // From here on the store is used during play, so the long wait allowed for opening must not
    // stay in force.
    sqlite3_busy_timeout(raw, PlayBusyTimeoutMs);
    return opened;
}

PrefsStore::Opened PrefsStore::OpenMemoryCopyOf(const std::filesystem::path& file) {
    Opened memory;
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        memory.Db.reset(raw);
        return memory.Fail(Outcome::Unwritable, ErrorText(raw));
    }
    memory.Db.reset(raw);

    // Best effort: carry what the player saved into this session even though it cannot be
    // written back. Anything unreadable just means starting from defaults.
    std::error_code error;
    if (!file.empty() && std::filesystem::is_regular_file(file, error)) {
        // A WAL database in a folder that cannot be written has no -shm to read through, so
        // the second try reads the main file as immutable; after a clean exit it holds it all.
        if (!CopyDatabase(file.string(), SQLITE_OPEN_READONLY, raw)) {
            CopyDatabase(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, raw);
        }
        std::string problem;
        bool empty = false;
        // The backup replaces the whole memory database, foreign tables included, so the schema is
        // checked after the copy. If it does not fit, the copy is dropped and the call repeated
        // with an empty path, which skips copying and so cannot recurse again.
        if (CheckSchema(raw, problem, empty) != SQLITE_OK || !problem.empty()) {
            memory.Db.reset();
            return OpenMemoryCopyOf({});
        }
    }
    if (sqlite3_exec(raw, CreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return memory.Fail(Outcome::Unwritable, ErrorText(raw));
    }
    return memory;
}

// Returns null both for a failed opening and for statements that do not prepare. The connection
// was moved in, so it is closed in either case and the caller is free to try something else.
std::unique_ptr<PrefsStore> PrefsStore::Make(Opened opened, std::filesystem::path file,
                                             bool persistent) {
    if (opened.Result != Outcome::Ready) return nullptr;
    auto store =
        std::make_unique<PrefsStore>(Key{}, std::move(opened.Db), std::move(file), persistent);
    if (!store->Prepare()) return nullptr;
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    if (auto store = Make(OpenMemoryCopyOf({}), {}, false)) return store;
    // Only an allocation failure gets here; a store without statements still answers
    // every call with its fallback.
    Debug::LogError("Preferences: could not create an in-memory store; nothing will be kept");
    // With no connection, Write returns false without queueing, so changes made to this store do
    // not pile up.
    return std::make_unique<PrefsStore>(Key{}, Database{}, std::filesystem::path{}, false);
}

std::unique_ptr<PrefsStore> PrefsStore::FallBackToMemory(const std::filesystem::path& file,
                                                         const std::string& why) {
    // The store gets an empty path, not `file`: its later messages then say "memory" and do not
    // suggest that the file is being written.
    auto store = Make(OpenMemoryCopyOf(file), {}, false);
    const bool carried = store != nullptr && store->HasAnyKey();
    Debug::LogError(
        "Preferences file '{}' cannot be written ({}); keeping preferences in memory "
        "for this session{}",
        file.string(), why, carried ? ", starting from the values saved in it" : "");
    if (store) return store;
    return std::make_unique<PrefsStore>(Key{}, Database{}, std::filesystem::path{}, false);
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        return FallBackToMemory(file, "its folder '" + file.parent_path().string() +
                                          "' cannot be created: " + error.message());
    }

    Opened opened = OpenAt(file);
    if (opened.Result == Outcome::Ready) {
        if (auto store = Make(std::move(opened), file, true)) return store;
        return FallBackToMemory(file, "its statements could not be prepared");
    }
    const std::string problem = opened.Problem;
    const Outcome outcome = opened.Result;
    // The connection has to be closed before MoveAside renames the file and its journals, since
    // SQLite would otherwise still be working on them. The problem and outcome were copied out
    // just above.
    opened.Db.reset();
    if (outcome == Outcome::Unwritable) return FallBackToMemory(file, problem);

    const std::filesystem::path aside = MoveAside(file, error);
    if (aside.empty()) {
        return FallBackToMemory(file, "it is damaged (" + problem +
                                          ") and could not be moved aside: " + error.message());
    }
    // The old name is now free, so this normally creates a new database. There is one such
    // attempt; if it fails too, the session runs in memory.
    Opened fresh = OpenAt(file);
    if (fresh.Result == Outcome::Ready) {
        if (auto store = Make(std::move(fresh), file, true)) {
            Debug::LogError(
                "Preferences file '{}' was damaged ({}); moved it to '{}' and started fresh "
                "preferences",
                file.string(), problem, aside.string());
            return store;
        }
    }
    return FallBackToMemory(file, "it was damaged (" + problem + ") and moved to '" +
                                      aside.string() +
                                      "', but a fresh one failed: " + fresh.Problem);
}

// Compiling these needs the prefs table to exist, so this comes after the schema step. Each pair
// points to the member that will own the statement, and the persistent flag tells SQLite that it
// will be kept for long.
bool PrefsStore::Prepare() {
    const std::pair<Statement*, const char*> statements[] = {{&_get, SelectValue},
                                                             {&_set, UpsertValue},
                                                             {&_has, SelectKey},
                                                             {&_delete, DeleteValue},
                                                             {&_deleteAll, DeleteValues}};
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
            SQLITE_OK) {
            return false;
        }
        statement->reset(raw);
    }
    return true;
}

bool PrefsStore::Execute(sqlite3_stmt* statement, const std::string& action) {
    // Its destructor runs after the return value is ready, so the error text below is read before
    // the reset.
    const ResetOnExit reset{statement};
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    _lastError = "could not " + action + ": " + ErrorText(_db.get());
    return false;
}

// One row is enough for the answer, and a failed query counts as having no key.
bool PrefsStore::HasAnyKey() const {
    std::lock_guard lock(_mutex);
    if (!_db) return false;
    if (!_pending.empty()) return true;
    std::vector<std::string> rows;
    return QueryColumn(_db.get(), "SELECT 1 FROM prefs LIMIT 1", rows) == SQLITE_OK &&
           !rows.empty();
}

// Returns true once SQLite has carried out the change; deleting a key that does not exist also
// counts. Each call commits on its own, so earlier changes stay saved when a later one fails.
bool PrefsStore::Apply(const PendingWrite& write) {
    using Kind = PendingWrite::Kind;
    switch (write.kind) {
        case Kind::Text:
            if (!_set) return false;
            BindText(_set.get(), 1, write.key);
            BindText(_set.get(), 2, write.text);
            return Execute(_set.get(), "save '" + write.key + "'");
        case Kind::Int:
            if (!_set) return false;
            BindText(_set.get(), 1, write.key);
            sqlite3_bind_int(_set.get(), 2, write.number);
            return Execute(_set.get(), "save '" + write.key + "'");
        case Kind::Delete:
            if (!_delete) return false;
            BindText(_delete.get(), 1, write.key);
            return Execute(_delete.get(), "delete '" + write.key + "'");
        case Kind::DeleteAll:
            if (!_deleteAll) return false;
            return Execute(_deleteAll.get(), "delete all keys");
    }
    return false;
}

bool PrefsStore::FlushLocked() {
    std::size_t done = 0;
    while (done < _pending.size() && Apply(_pending[done])) ++done;
    // Drops just the part that was saved. With three changes queued and the third failing, `done`
    // is 2, two entries go and the third stays first in line.
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<long>(done));
    if (!_pending.empty()) return false;
    // Cleared only when the queue is empty, so a long blockage gives one warning and one message
    // that it is over, not one per attempt.
    if (_warned) {
        _warned = false;
        Debug::Log("Preferences: the changes kept in memory are now saved in '{}'", _file.string());
    }
    return true;
}

bool PrefsStore::Write(PendingWrite write) {
    // Order matters (a delete, then a set): once anything waits, everything queues behind it.
    if (!_db) return false;
    // A waiting queue is tried first, and the new change goes straight to the database only if all
    // of it was saved.
    if (_pending.empty() || FlushLocked()) {
        if (Apply(write)) return true;
    }
    // Deleting everything makes the queued changes pointless, so this entry replaces them all;
    // later sets queue up behind it.
    if (write.kind == PendingWrite::Kind::DeleteAll) {
        _pending.clear();
    } else {
        // Only the newest value of a key matters; the queue stays as small as the key set.
        std::erase_if(_pending, [&](const PendingWrite& p) {
            // A DeleteAll entry has an empty key, so without the kind test a write to the empty
            // key would remove it from the queue and the old values would survive.
            return p.key == write.key && p.kind != PendingWrite::Kind::DeleteAll;
        });
    }
    _pending.push_back(std::move(write));
    if (!_warned) {
        _warned = true;
        Debug::LogWarning(
            "Preferences: {} in '{}'; the change is kept in memory and saved again on a later "
            "frame",
            _lastError, _file.empty() ? std::string("memory") : _file.string());
    }
    return false;
}

// Searches from the newest entry back. With DeleteAll and then b = 2 queued, b finds its 2 while a
// finds the DeleteAll and counts as gone. Null means that the database decides. The pointer goes
// into _pending, so it holds only while the mutex is held and the queue is unchanged.
const PrefsStore::PendingWrite* PrefsStore::PendingFor(const std::string& key) const {
    for (auto it = _pending.rbegin(); it != _pending.rend(); ++it)
        if (it->kind == PendingWrite::Kind::DeleteAll || it->key == key) return &*it;
    return nullptr;
}

// True means nothing is left waiting. While another process holds the lock, a call gives up after
// the first failed change, so it costs about one short wait.
bool PrefsStore::RetryPendingWrites() {
    std::lock_guard lock(_mutex);
    return _pending.empty() || FlushLocked();
}

bool PrefsStore::HasPendingWrites() const {
    std::lock_guard lock(_mutex);
    return !_pending.empty();
}

std::optional<PrefsStore::AnyValue> PrefsStore::GetAny(const std::string& key) const {
    std::lock_guard lock(_mutex);
    if (const PendingWrite* pending = PendingFor(key)) {
        switch (pending->kind) {
            case PendingWrite::Kind::Text:
                return AnyValue{pending->text, "text"};
            case PendingWrite::Kind::Int:
                return AnyValue{std::to_string(pending->number), "integer"};
            default:
                // A queued delete hides the value still in the database, so the key is reported as
                // missing.
                return std::nullopt;
        }
    }
    if (!_get) return std::nullopt;
    const ResetOnExit reset{_get.get()};
    BindText(_get.get(), 1, key);
    if (sqlite3_step(_get.get()) != SQLITE_ROW) return std::nullopt;
    AnyValue value;
    switch (sqlite3_column_type(_get.get(), 0)) {
        case SQLITE_INTEGER:
            value.type = "integer";
            break;
        case SQLITE_FLOAT:
            value.type = "real";
            break;
        case SQLITE_TEXT:
            value.type = "text";
            break;
        case SQLITE_BLOB:
            value.type = "blob";
            break;
        default:
            value.type = "null";
            break;
    }
    // The bytes as stored for texts and blobs; SQLite's own text form for numbers.
    const auto* bytes = static_cast<const char*>(value.type == "blob" || value.type == "text"
                                                     ? sqlite3_column_blob(_get.get(), 0)
                                                     : sqlite3_column_text(_get.get(), 0));
    // Asked for after the value was fetched, because the fetch may convert it: the integer 42
    // becomes text first, and its length is then 2.
    const int length = sqlite3_column_bytes(_get.get(), 0);
    if (bytes != nullptr) value.text.assign(bytes, static_cast<std::size_t>(length));
    return value;
}

// A value of another type gives the fallback, whether it is queued or stored, and so does a read
// that fails. An empty stored text is returned as empty, not as the fallback.
std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(_mutex);
    if (const PendingWrite* pending = PendingFor(key))
        return pending->kind == PendingWrite::Kind::Text ? pending->text : fallback;
    if (!_get) return fallback;
    const ResetOnExit reset{_get.get()};
    BindText(_get.get(), 1, key);
    if (sqlite3_step(_get.get()) != SQLITE_ROW ||
        sqlite3_column_type(_get.get(), 0) != SQLITE_TEXT) {
        return fallback;
    }
    const auto* text = static_cast<const char*>(sqlite3_column_blob(_get.get(), 0));
    const int length = sqlite3_column_bytes(_get.get(), 0);
    return text == nullptr ? std::string{} : std::string(text, static_cast<size_t>(length));
}

bool PrefsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    // False means that the value is not in the database yet; with an open connection it is queued,
    // and GetString already returns it.
    return Write({PendingWrite::Kind::Text, key, value, 0});
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
    std::lock_guard lock(_mutex);
    if (const PendingWrite* pending = PendingFor(key))
        return pending->kind == PendingWrite::Kind::Int ? pending->number : fallback;
    if (!_get) return fallback;
    const ResetOnExit reset{_get.get()};
    BindText(_get.get(), 1, key);
    if (sqlite3_step(_get.get()) != SQLITE_ROW ||
        sqlite3_column_type(_get.get(), 0) != SQLITE_INTEGER) {
        return fallback;
    }
    // Read whole: sqlite3_column_int would keep the low 32 bits of a bigger number.
    const sqlite3_int64 value = sqlite3_column_int64(_get.get(), 0);
    // 3000000000 is above the int limit of 2147483647 and gives the fallback; its low 32 bits
    // alone would have read as -1294967296.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(value);
}

bool PrefsStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    return Write({PendingWrite::Kind::Int, key, {}, value});
}

// Asks about presence only, so a key counts whatever the type of its value, even where GetInt or
// GetString would return the fallback.
bool PrefsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    if (const PendingWrite* pending = PendingFor(key))
        return pending->kind == PendingWrite::Kind::Text ||
               pending->kind == PendingWrite::Kind::Int;
    if (!_has) return false;
    const ResetOnExit reset{_has.get()};
    BindText(_has.get(), 1, key);
    return sqlite3_step(_has.get()) == SQLITE_ROW;
}

void PrefsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    // The result is dropped because a delete that cannot be done now waits in the queue, where
    // reads already respect it.
    Write({PendingWrite::Kind::Delete, key, {}, 0});
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    Write({PendingWrite::Kind::DeleteAll, {}, {}, 0});
}

}  // namespace engine
