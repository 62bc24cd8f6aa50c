#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's key-value preferences on SQLite. A key holds either a text or an int; asking
// for the other type gives the fallback. Each write is its own durable transaction, so a
// crash right after a Set never loses it. Nothing here throws: a damaged file is moved aside
// and a fresh one started, an unwritable place falls back to memory, each with one error line.
// A write that fails (another process holds the store, the disk is full) never blocks the
// frame for more than a few milliseconds: the value is kept in memory, read back from there,
// said once in a warning, and written again by RetryPendingWrites on a later frame.
class PrefsStore {
    struct Key {
        explicit Key() = default;
    };
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

public:
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file);
    static std::unique_ptr<PrefsStore> InMemory();

    // Reachable only through OpenFile and InMemory (the key is private).
    PrefsStore(Key, Database db, std::filesystem::path file, bool persistent);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A stored value as text whatever its type (a number, a text, bytes), with the name of
    // that type; nothing when the key is not there. For keeping aside what cannot be used.
    struct AnyValue {
        std::string text;
        std::string type;  // "text", "integer", "real", "blob" or "null"
    };
    std::optional<AnyValue> GetAny(const std::string& key) const;

    // Writes return true once the value is in the store, false when it is kept in memory
    // for a later frame.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool SetString(const std::string& key, const std::string& value);
    // An integer beyond the int range reads as the fallback.
    int GetInt(const std::string& key, int fallback = 0) const;
    bool SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes what failed before; the engine calls it once a frame. True when nothing waits.
    bool RetryPendingWrites();
    bool HasPendingWrites() const;

    // False when the preferences live in memory only and end with the process.
    bool IsPersistent() const { return _persistent; }

private:
    struct Opened;
    static Opened OpenAt(const std::filesystem::path& file);
    static Opened OpenMemoryCopyOf(const std::filesystem::path& file);
    static std::unique_ptr<PrefsStore> Make(Opened opened, std::filesystem::path file,
                                            bool persistent);
    static std::unique_ptr<PrefsStore> FallBackToMemory(const std::filesystem::path& file,
                                                        const std::string& why);

    struct PendingWrite {
        enum class Kind { Text, Int, Delete, DeleteAll } kind;
        std::string key;
        std::string text;
        int number = 0;
    };

    bool Prepare();
    bool Execute(sqlite3_stmt* statement, const std::string& action);
    bool HasAnyKey() const;
    // Runs one write against the database; false leaves it to be kept pending.
    bool Apply(const PendingWrite& write);
    bool FlushLocked();
    bool Write(PendingWrite write);
    // The newest pending write that decides `key`, or null.
    const PendingWrite* PendingFor(const std::string& key) const;

    std::filesystem::path _file;  // empty for a store that never had one
    bool _persistent;
    mutable std::mutex _mutex;
    Database _db;  // declared before the statements so it closes after they are finalized
    Statement _get;
    Statement _set;
    Statement _has;
    Statement _delete;
    Statement _deleteAll;
    std::vector<PendingWrite> _pending;
    std::string _lastError;
    bool _warned = false;
};

}  // namespace engine
