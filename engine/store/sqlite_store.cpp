// The save store on an SQLite file: one table kv(key, type, value) in WAL mode with a full sync per
// commit, so that every committed write survives a crash or a power cut.
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/corrupt_aside.h"
#include "engine/store/save_store.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The type column; a read under another type than the stored one returns its default.
enum ValueType : int { kBoolType = 0, kIntType = 1, kStringType = 2 };

constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kGetSql = "SELECT type, value FROM kv WHERE key = ?1";
constexpr const char* kPutSql = "INSERT OR REPLACE INTO kv(key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDumpSql = "SELECT key, type, value FROM kv ORDER BY key";
constexpr const char* kBeginSql = "BEGIN IMMEDIATE";
constexpr const char* kCommitSql = "COMMIT";
constexpr const char* kRollbackSql = "ROLLBACK";
// Another process holding the file (a second copy of the game) gets this long before a write gives up.
constexpr int kBusyTimeoutMs = 2000;
// Warnings about a lost batch name at most this many of its keys.
constexpr size_t kKeysNamed = 8;

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The statements a store keeps prepared for its whole life.
struct Statements {
    Statement get, put, dump, begin, commit, rollback;
};

// One use of a kept statement: resets it and clears its parameters when the use ends.
class StatementUse {
public:
    explicit StatementUse(const Statement& statement) : statement_(statement.get()) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* get() const { return statement_; }
    int step() const { return sqlite3_step(statement_); }

private:
    sqlite3_stmt* statement_;
};

int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* statement, const StoreValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        sqlite3_bind_int(statement, 2, kBoolType);
        return sqlite3_bind_int(statement, 3, *flag ? 1 : 0);
    }
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, kIntType);
        return sqlite3_bind_int(statement, 3, *number);
    }
    sqlite3_bind_int(statement, 2, kStringType);
    return bindText(statement, 3, std::get<std::string>(value));
}

// Text columns may hold any bytes, NUL included, so the length comes from SQLite.
std::string columnString(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// The value in columns (type, value) starting at `typeColumn` of the current row, or nothing when the
// row is not one this store wrote (an unknown type, or a value of the wrong kind or range).
std::optional<StoreValue> decode(sqlite3_stmt* statement, int typeColumn) {
    const int valueColumn = typeColumn + 1;
    const int storage = sqlite3_column_type(statement, valueColumn);
    switch (sqlite3_column_int(statement, typeColumn)) {
        case kBoolType:
            if (storage != SQLITE_INTEGER) return std::nullopt;
            return StoreValue(sqlite3_column_int64(statement, valueColumn) != 0);
        case kIntType: {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 number = sqlite3_column_int64(statement, valueColumn);
            if (number < INT_MIN || number > INT_MAX) return std::nullopt;
            return StoreValue(static_cast<int>(number));
        }
        case kStringType:
            if (storage != SQLITE_TEXT) return std::nullopt;
            return StoreValue(columnString(statement, valueColumn));
        default:
            return std::nullopt;
    }
}

std::string joinKeys(const std::vector<std::string>& keys) {
    std::string joined;
    for (size_t i = 0; i < keys.size() && i < kKeysNamed; ++i) joined += (i ? ", \"" : "\"") + keys[i] + "\"";
    if (keys.size() > kKeysNamed) joined += ", …";
    return joined;
}

class SqliteStore final : public SaveStore {
public:
    SqliteStore(std::string path, Connection db, Statements statements)
        : path_(std::move(path)), db_(std::move(db)), statements_(std::move(statements)) {}
    ~SqliteStore() override { close(); }

    bool getBool(const std::string& key, bool fallback) const override { return get<bool>(key, fallback); }
    int getInt(const std::string& key, int fallback) const override { return get<int>(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return get<std::string>(key, fallback);
    }

    void setBool(const std::string& key, bool value) override { write(key, value); }
    void setInt(const std::string& key, int value) override { write(key, value); }
    void setString(const std::string& key, const std::string& value) override { write(key, value); }

    std::vector<StoreEntry> dump() const override {
        std::vector<StoreEntry> entries;
        if (!db_) return entries;
        StatementUse use(statements_.dump);
        int rc;
        while ((rc = use.step()) == SQLITE_ROW) {
            std::optional<StoreValue> value = decode(use.get(), 1);
            if (value) entries.push_back({columnString(use.get(), 0), std::move(*value)});
        }
        if (rc != SQLITE_DONE) log::warning("save store \"%s\": could not list its keys (%s)", path_.c_str(), error());
        return entries;
    }

    void beginBatch() override { ++batchDepth_; }

    void endBatch() override {
        if (batchDepth_ == 0) {
            if (db_) log::warning("save store \"%s\": a batch ended that was never begun", path_.c_str());
            return;
        }
        if (--batchDepth_ == 0 && db_) commitBatch();
    }

    void close() override {
        if (!db_) return;
        if (!sqlite3_get_autocommit(db_.get())) {
            log::warning("save store \"%s\" closed inside a batch; its writes are dropped: %s", path_.c_str(),
                         joinKeys(batchKeys_).c_str());
            StatementUse(statements_.rollback).step();
        }
        batchKeys_.clear();
        batchLost_ = false;
        statements_ = {};
        db_.reset();
    }

private:
    template <class T>
    T get(const std::string& key, const T& fallback) const {
        std::optional<StoreValue> value = read(key);
        const T* typed = value ? std::get_if<T>(&*value) : nullptr;
        return typed ? *typed : fallback;
    }

    std::optional<StoreValue> read(const std::string& key) const {
        if (!db_) return std::nullopt;
        StatementUse use(statements_.get);
        bindText(use.get(), 1, key);
        const int rc = use.step();
        if (rc == SQLITE_ROW) return decode(use.get(), 0);
        if (rc != SQLITE_DONE) {
            log::warning("save store \"%s\": could not read \"%s\" (%s)", path_.c_str(), key.c_str(), error());
        }
        return std::nullopt;
    }

    void write(const std::string& key, const StoreValue& value) {
        if (!db_) return;
        // A value that is already stored needs no commit: the game rewrites some keys often.
        if (batchDepth_ == 0 && read(key) == value) return;
        if (!joinBatch(key)) return;
        if (!put(key, value)) {
            if (batchDepth_ > 0) dropBatch();
            return;
        }
        if (batchDepth_ > 0) batchKeys_.push_back(key);
    }

    // Writes one row; a failure is warned about, naming the key.
    bool put(const std::string& key, const StoreValue& value) {
        StatementUse use(statements_.put);
        int rc = bindText(use.get(), 1, key);
        if (rc == SQLITE_OK) rc = bindValue(use.get(), value);
        if (rc == SQLITE_OK) rc = use.step();
        if (rc == SQLITE_DONE) return true;
        log::warning("save store \"%s\": could not save \"%s\" (%s)", path_.c_str(), key.c_str(), error());
        return false;
    }

    // Inside a batch, writes go into one transaction that the batch's first write starts. Once one of
    // them fails the whole batch is dropped, so the file never holds part of a batch.
    bool joinBatch(const std::string& key) {
        if (batchDepth_ == 0) return true;
        dropBatchIfRolledBack();
        if (batchLost_) {
            log::warning("save store \"%s\": \"%s\" not saved, its batch was dropped", path_.c_str(), key.c_str());
            return false;
        }
        if (!sqlite3_get_autocommit(db_.get())) return true;
        if (StatementUse(statements_.begin).step() == SQLITE_DONE) return true;
        log::warning("save store \"%s\": could not save \"%s\", a batch could not begin (%s)", path_.c_str(),
                     key.c_str(), error());
        batchLost_ = true;
        return false;
    }

    // A failed statement (a read included) may have rolled the batch's transaction back under it.
    void dropBatchIfRolledBack() {
        if (!batchLost_ && !batchKeys_.empty() && sqlite3_get_autocommit(db_.get())) dropBatch();
    }

    void dropBatch() {
        if (!batchKeys_.empty()) {
            log::warning("save store \"%s\": a batch was dropped after a failure; lost writes: %s", path_.c_str(),
                         joinKeys(batchKeys_).c_str());
        }
        if (!sqlite3_get_autocommit(db_.get())) StatementUse(statements_.rollback).step();
        batchKeys_.clear();
        batchLost_ = true;
    }

    void commitBatch() {
        dropBatchIfRolledBack();
        batchLost_ = false;
        const std::vector<std::string> keys = std::move(batchKeys_);
        batchKeys_.clear();
        if (sqlite3_get_autocommit(db_.get())) return;
        if (StatementUse(statements_.commit).step() == SQLITE_DONE) return;
        log::warning("save store \"%s\": could not save a batch (%s); lost writes: %s", path_.c_str(), error(),
                     joinKeys(keys).c_str());
        StatementUse(statements_.rollback).step();
    }

    const char* error() const { return sqlite3_errmsg(db_.get()); }

    std::string path_;
    Connection db_;
    Statements statements_;
    int batchDepth_ = 0;
    bool batchLost_ = false;
    std::vector<std::string> batchKeys_;  // written in the open batch transaction, for warnings
};

// Why an open failed: a file that holds no usable store is moved aside; any other failure means the
// location cannot be used this session.
enum class OpenFault { NotAStore, Unusable };

struct OpenFailure {
    OpenFault fault = OpenFault::Unusable;
    std::string reason;
};

bool isCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs `sql` and gives the first column of its first row, if any.
int queryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) text = columnString(raw, 0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int prepareAll(sqlite3* db, Statements& statements) {
    struct Row {
        Statement* statement;
        const char* sql;
    };
    const Row rows[] = {
        {&statements.get, kGetSql},       {&statements.put, kPutSql},       {&statements.dump, kDumpSql},
        {&statements.begin, kBeginSql},   {&statements.commit, kCommitSql}, {&statements.rollback, kRollbackSql},
    };
    for (const Row& row : rows) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db, row.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        if (rc != SQLITE_OK) return rc;
        row.statement->reset(raw);
    }
    return SQLITE_OK;
}

// Sets the connection up (integrity, schema, journal, sync, statements); on failure says why. The checks
// come first and only read, so that a file which is not a save store is moved aside exactly as it was.
bool prepareStore(sqlite3* db, const std::string& path, Statements& statements, OpenFailure& failure) {
    auto fail = [&](int rc) {
        failure = {isCorruption(rc) ? OpenFault::NotAStore : OpenFault::Unusable, sqlite3_errmsg(db)};
        return false;
    };
    std::string check;
    int rc = queryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        failure = {OpenFault::NotAStore, "integrity check: " + check};
        return false;
    }
    std::string existing;
    rc = queryText(db, "SELECT type FROM sqlite_master WHERE name = 'kv'", existing);
    if (rc != SQLITE_OK) return fail(rc);
    // Some other database with a "kv" of its own.
    if (!existing.empty() && (rc = prepareAll(db, statements)) != SQLITE_OK) {
        failure = {OpenFault::NotAStore, std::string("not a save store: ") + sqlite3_errmsg(db)};
        return false;
    }

    std::string mode;
    if ((rc = queryText(db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal") log::warning("save store \"%s\" keeps a \"%s\" journal, not WAL", path.c_str(), mode.c_str());
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if (!existing.empty()) return true;
    rc = sqlite3_exec(db, kSchemaSql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = prepareAll(db, statements);
    return rc == SQLITE_OK || fail(rc);
}

std::unique_ptr<SaveStore> tryOpen(const std::string& path, OpenFailure& failure) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        failure = {OpenFault::Unusable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    // SQLite quietly opens a file it may not write read-only.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        failure = {OpenFault::Unusable, "the file is read-only"};
        return nullptr;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    Statements statements;
    if (!prepareStore(raw, path, statements, failure)) return nullptr;
    return std::make_unique<SqliteStore>(path, std::move(db), std::move(statements));
}

// Why the store cannot live at `path` at all, or empty; creates missing parent folders.
std::string locationProblem(const std::string& path) {
    if (path.empty()) return "no path given";
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "it is a folder";
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty() || fs::is_directory(parent, ec)) return "";
    fs::create_directories(parent, ec);
    if (ec) return "its folder \"" + parent.string() + "\" cannot be made: " + ec.message();
    return "";
}

std::unique_ptr<SaveStore> memoryFallback(const std::string& path, const std::string& reason) {
    log::warning("save store \"%s\" cannot be used (%s); progress is kept in memory only and will be lost on exit",
                 path.c_str(), reason.c_str());
    return openMemoryStore();
}

}  // namespace

std::unique_ptr<SaveStore> openSaveStore(const std::string& path) {
    if (std::string problem = locationProblem(path); !problem.empty()) return memoryFallback(path, problem);
    OpenFailure failure;
    if (std::unique_ptr<SaveStore> store = tryOpen(path, failure)) return store;
    if (failure.fault == OpenFault::Unusable) return memoryFallback(path, failure.reason);

    std::string moveError;
    const std::string aside = moveCorruptAside(path, moveError);
    if (aside.empty()) return memoryFallback(path, "it is damaged (" + failure.reason + ") and " + moveError);
    OpenFailure fresh;
    std::unique_ptr<SaveStore> store = tryOpen(path, fresh);
    if (!store) return memoryFallback(path, "moved the damaged file to \"" + aside + "\", then " + fresh.reason);
    log::warning("save store \"%s\" was damaged or not a database (%s); moved it to \"%s\" and started a fresh store",
                 path.c_str(), failure.reason.c_str(), aside.c_str());
    return store;
}

}  // namespace eng
