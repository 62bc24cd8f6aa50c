#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/toolkit/sdk/StoredAnalyticsEvent.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The local analytics service's event log on SQLite: one row per event and one per custom
// field with its position, so the fields read back in the order they were sent. Each event
// is written in its own transaction. A file that cannot be opened or is not ours is left as
// it is; the store then keeps its events in memory for the run, after one error line.
class AnalyticsStore {
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

public:
    // An empty path keeps the events in memory.
    explicit AnalyticsStore(const std::filesystem::path& file);
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // Writes the event, or keeps it in memory (one warning) while another process holds the
    // file or the disk is full; Flush writes what waits, and the next Add tries first.
    void Add(const StoredAnalyticsEvent& event);
    bool Flush();
    std::size_t PendingCount() const { return _pending.size(); }
    std::vector<StoredAnalyticsEvent> ReadAll() const;
    bool IsPersistent() const { return _persistent; }

private:
    bool Open(const std::filesystem::path& file, std::string& problem);
    bool Prepare(std::string& problem);
    bool Execute(const char* sql);
    bool Write(const StoredAnalyticsEvent& event);

    Database _db;
    Statement _insertEvent;
    Statement _insertField;
    Statement _selectEvents;
    Statement _selectFields;
    bool _persistent = false;
    std::filesystem::path _file;
    std::vector<StoredAnalyticsEvent> _pending;
    std::string _lastError;
    bool _warned = false;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
