/*
 * Writes analytics events to a SQLite database, each with its fields in one transaction, and reads
 * them back in order. The constructor opens the given file, or falls back to a database in memory
 * when that fails. Add writes at once if it can; otherwise the event joins _pending, which Flush
 * empties from the front so that the order holds. ReadAll returns the stored events followed by
 * the waiting ones, and the destructor makes a last attempt to write what is left.
 */
#include "game/toolkit/sdk/AnalyticsStore.h"

#include <sqlite3.h>

#include <string>
#include <system_error>

#include "engine/core/Debug.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

namespace {

// Opening may wait for another process; a write during play waits a few milliseconds at most
// and is otherwise kept for a later frame, and the last try at closing a little longer.
constexpr int OpenBusyTimeoutMs = 2000;
constexpr int PlayBusyTimeoutMs = 3;
constexpr int CloseBusyTimeoutMs = 500;

// IF NOT EXISTS lets an existing store be opened again with its rows intact. The pair of event_id
// and position keeps an event's fields unique and in their given order.
constexpr const char* CreateSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " category TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " progression01 TEXT, progression02 TEXT, progression03 TEXT,"
    " merge_fields INTEGER NOT NULL,"
    " recorded_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS event_fields ("
    " event_id INTEGER NOT NULL REFERENCES events (id),"
    " position INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " PRIMARY KEY (event_id, position)) WITHOUT ROWID;";

constexpr const char* InsertEvent =
    "INSERT INTO events (category, name, progression01, progression02, progression03,"
    " merge_fields, recorded_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
constexpr const char* InsertField =
    "INSERT INTO event_fields (event_id, position, name, int_value, text_value)"
    " VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* SelectEvents =
    "SELECT id, category, name, progression01, progression02, progression03, merge_fields,"
    " recorded_at FROM events ORDER BY id";
constexpr const char* SelectFields =
    "SELECT name, int_value, text_value FROM event_fields WHERE event_id = ?1 ORDER BY position";

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string() : std::string(text);
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not live until the statement
// is stepped.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

}  // namespace

// sqlite3_close refuses to close a connection that still has prepared statements, so these must be
// finalized before the handle is released.
void AnalyticsStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void AnalyticsStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// An empty path goes straight to the memory database without an error message. A file that cannot
// be opened or does not fit is reported first, and _persistent stays false.
AnalyticsStore::AnalyticsStore(const std::filesystem::path& file) : _file(file) {
    std::string problem;
    if (!file.empty()) {
        if (Open(file, problem) && Prepare(problem)) {
            _persistent = true;
            // Shortened only now, so that creating the tables and preparing the statements could
            // still use the longer wait.
            sqlite3_busy_timeout(_db.get(), PlayBusyTimeoutMs);
            return;
        }
        engine::Debug::LogError(
            "Analytics store {}: {}; this run keeps its analytics events in memory and leaves "
            "the file as it is",
            file.string(), problem);
        // Some statements may already be prepared when a later one fails; they have to go before
        // the connection they belong to.
        _insertEvent.reset();
        _insertField.reset();
        _selectEvents.reset();
        _selectFields.reset();
        _db.reset();
    }
    if (!Open(":memory:", problem) || !Prepare(problem))
        engine::Debug::LogError("Analytics store in memory: {}; analytics events are dropped",
                                problem);
}

AnalyticsStore::~AnalyticsStore() {
    if (_pending.empty() || !_db) return;
    // A longer wait is acceptable here because events that are still unwritten after this are
    // gone.
    sqlite3_busy_timeout(_db.get(), CloseBusyTimeoutMs);
    if (Flush()) return;
    engine::Debug::LogError(
        "Analytics store {}: {} event(s) could not be written ({}) and are lost", _file.string(),
        _pending.size(), _lastError);
}

bool AnalyticsStore::Open(const std::filesystem::path& file, std::string& problem) {
    if (file != ":memory:") {
        std::error_code error;
        // A failure here is not handled on its own: without the directory the open below fails and
        // supplies the message.
        std::filesystem::create_directories(file.parent_path(), error);
    }
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand back a connection even when opening fails. Owning it before the check gets
    // it closed later and keeps it available for the error text.
    _db.reset(raw);
    if (code != SQLITE_OK) {
        problem = raw == nullptr ? "out of memory" : sqlite3_errmsg(raw);
        return false;
    }
    sqlite3_busy_timeout(raw, OpenBusyTimeoutMs);
    char* message = nullptr;
    // Opening does not yet read the file, so one that is not a database is first noticed here.
    if (sqlite3_exec(raw, CreateSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        problem = std::string("it does not hold the analytics tables (") +
                  (message != nullptr ? message : "unknown error") + ")";
        // SQLite allocated the message, so it is released with SQLite's own function, after its
        // text has been copied into `problem`.
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Compiling the statements also checks the columns: a table that has the right name but other
// columns passes CREATE TABLE IF NOT EXISTS and fails here.
bool AnalyticsStore::Prepare(std::string& problem) {
    struct Target {
        Statement& statement;
        const char* sql;
    };
    for (const Target& target :
         {Target{_insertEvent, InsertEvent}, Target{_insertField, InsertField},
          Target{_selectEvents, SelectEvents}, Target{_selectFields, SelectFields}}) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(_db.get(), target.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw,
                               nullptr) != SQLITE_OK) {
            problem = std::string("its tables are not the analytics tables (") +
                      sqlite3_errmsg(_db.get()) + ")";
            return false;
        }
        target.statement.reset(raw);
    }
    return true;
}

// Returns success alone; a caller that wants the reason must read sqlite3_errmsg before running
// anything else on the connection.
bool AnalyticsStore::Execute(const char* sql) {
    return sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// If A is waiting and B arrives, Flush tries A first. B is written only when that succeeds, and
// otherwise queues behind A.
void AnalyticsStore::Add(const StoredAnalyticsEvent& event) {
    if (!_insertEvent) return;
    // Events keep their order: once one waits, the next ones wait behind it.
    if ((_pending.empty() || Flush()) && Write(event)) return;
    _pending.push_back(event);
    // One warning covers a whole streak of failures; Flush rearms it once nothing is waiting.
    if (_warned) return;
    _warned = true;
    engine::Debug::LogWarning(
        "Analytics store {}: could not write an event ({}); it is kept in memory and written "
        "on a later frame",
        _persistent ? _file.string() : "in memory", _lastError);
}

// Stops at the first failure. With A, B and C waiting and B failing, `done` is 1, A is erased, B
// and C stay in order and the result is false. An empty queue counts as success.
bool AnalyticsStore::Flush() {
    std::size_t done = 0;
    while (done < _pending.size() && Write(_pending[done])) ++done;
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<long>(done));
    if (!_pending.empty()) return false;
    _warned = false;
    return true;
}

bool AnalyticsStore::Write(const StoredAnalyticsEvent& event) {
    // IMMEDIATE takes the write lock at the start, so a busy file shows up here, before anything
    // is inserted. No transaction is open on failure, hence no rollback.
    if (!Execute("BEGIN IMMEDIATE")) {
        _lastError = sqlite3_errmsg(_db.get());
        return false;
    }
    bool ok = true;
    sqlite3_stmt* insert = _insertEvent.get();
    sqlite3_reset(insert);
    // A reset alone keeps the old bindings, and a progression value of the previous event would
    // then reappear in a shorter one.
    sqlite3_clear_bindings(insert);
    BindText(insert, 1, event.Category);
    BindText(insert, 2, event.Name);
    // Parameters 3 to 5 take the progression parts. With two parts, 3 and 4 are bound and 5 stays
    // NULL; parts after the third are not stored.
    for (int i = 0; i < 3; ++i) {
        if (static_cast<std::size_t>(i) < event.Progression.size())
            BindText(insert, 3 + i, event.Progression[static_cast<std::size_t>(i)]);
    }
    sqlite3_bind_int(insert, 6, event.MergeFields ? 1 : 0);
    BindText(insert, 7, event.RecordedAt);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    // Links the field rows to the event row just inserted.
    const sqlite3_int64 id = sqlite3_last_insert_rowid(_db.get());
    for (std::size_t position = 0; ok && position < event.Fields.size(); ++position) {
        const AnalyticsField& field = event.Fields[position];
        sqlite3_stmt* fieldInsert = _insertField.get();
        sqlite3_reset(fieldInsert);
        sqlite3_clear_bindings(fieldInsert);
        sqlite3_bind_int64(fieldInsert, 1, id);
        sqlite3_bind_int(fieldInsert, 2, static_cast<int>(position));
        BindText(fieldInsert, 3, field.Name);
        // Exactly one of the two value columns is bound and the other stays NULL, which is how
        // ReadAll later tells a number from a text.
        if (const int* number = std::get_if<int>(&field.Value)) {
            sqlite3_bind_int(fieldInsert, 4, *number);
        } else {
            BindText(fieldInsert, 5, std::get<std::string>(field.Value));
        }
        ok = sqlite3_step(fieldInsert) == SQLITE_DONE;
    }
    if (ok && Execute("COMMIT")) return true;
    // Read before the rollback, which would replace the connection's error message.
    _lastError = sqlite3_errmsg(_db.get());
    Execute("ROLLBACK");
    return false;
}

// Returns an empty list when the statements could not be prepared. The fields come from a second
// query that runs once for each event row.
std::vector<StoredAnalyticsEvent> AnalyticsStore::ReadAll() const {
    std::vector<StoredAnalyticsEvent> events;
    if (!_selectEvents) return events;
    sqlite3_stmt* select = _selectEvents.get();
    sqlite3_reset(select);
    while (sqlite3_step(select) == SQLITE_ROW) {
        StoredAnalyticsEvent event;
        const sqlite3_int64 id = sqlite3_column_int64(select, 0);
        event.Category = ColumnText(select, 1);
        event.Name = ColumnText(select, 2);
        for (int column = 3; column <= 5; ++column) {
            // Skipping NULL gives back as many progression parts as were written, instead of
            // padding the list with empty strings.
            if (sqlite3_column_type(select, column) != SQLITE_NULL)
                event.Progression.push_back(ColumnText(select, column));
        }
        event.MergeFields = sqlite3_column_int(select, 6) != 0;
        event.RecordedAt = ColumnText(select, 7);
        sqlite3_stmt* fields = _selectFields.get();
        // The statement must be reset before a new id can be bound, as it was stepped for the
        // previous event.
        sqlite3_reset(fields);
        sqlite3_bind_int64(fields, 1, id);
        while (sqlite3_step(fields) == SQLITE_ROW) {
            AnalyticsField field;
            field.Name = ColumnText(fields, 0);
            if (sqlite3_column_type(fields, 1) != SQLITE_NULL) {
                field.Value = sqlite3_column_int(fields, 1);
            } else {
                field.Value = ColumnText(fields, 2);
            }
            event.Fields.push_back(std::move(field));
        }
        events.push_back(std::move(event));
    }
    sqlite3_reset(select);
    // What waits for the file is part of the log too, after what is written.
    events.insert(events.end(), _pending.begin(), _pending.end());
    return events;
}

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
