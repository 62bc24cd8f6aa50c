#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's key-value preferences on SQLite. A key holds either a text or an int; asking
// for the other type gives the fallback. Each write is its own durable transaction, so a
// crash right after a Set never loses it. Nothing here throws: a damaged file is moved aside
// and a fresh one started, an unwritable place falls back to memory, each with one error line.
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

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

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

    bool Prepare();
    bool Execute(sqlite3_stmt* statement, const std::string& action);
    bool HasAnyKey() const;

    std::filesystem::path _file;  // empty for a store that never had one
    bool _persistent;
    mutable std::mutex _mutex;
    Database _db;  // declared before the statements so it closes after they are finalized
    Statement _get;
    Statement _set;
    Statement _has;
    Statement _delete;
    Statement _deleteAll;
};

}  // namespace engine
