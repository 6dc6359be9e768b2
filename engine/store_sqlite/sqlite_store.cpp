// The save store on an SQLite file: one table kv(key, type, value) in WAL mode with a full sync per
// commit, so that every committed write survives a crash or a power cut.
//
// What the game writes goes first into `unsaved_` and leaves it only when a transaction holding all of
// `unsaved_` commits; reads look there before the file. So a failed write (a full disk) changes nothing
// on disk, the game keeps reading what it wrote, and the next write that succeeds saves everything.
#include "engine/store_sqlite/sqlite_store.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/store_sqlite/corrupt_aside.h"
#include "engine/store_sqlite/log_check.h"

namespace eng {
namespace {

using sqlite::bindText;
using sqlite::columnString;
using sqlite::Connection;
using sqlite::Statement;
using sqlite::StatementUse;

constexpr const char* kGetSql = "SELECT type, value FROM kv WHERE key = ?1";
constexpr const char* kPutSql = "INSERT OR REPLACE INTO kv(key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDumpSql = "SELECT key, type, value FROM kv ORDER BY key";
constexpr const char* kBeginSql = "BEGIN IMMEDIATE";
constexpr const char* kCommitSql = "COMMIT";
constexpr const char* kRollbackSql = "ROLLBACK";
// Less free than this, and a failed write or open is put down to a full disk.
constexpr double kFullBelowBytes = 64 * 1024;
// Warnings about unsaved writes name at most this many of their keys.
constexpr size_t kKeysNamed = 8;

using Values = std::map<std::string, StoreValue>;

// The statements a store keeps prepared for its whole life.
struct Statements {
    Statement get, put, dump, begin, commit, rollback;
};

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

// "a bool", "an int", "a string" for messages.
const char* typeName(size_t index) {
    static const char* const kNames[] = {"a bool", "an int", "a string"};
    return index < std::size(kNames) ? kNames[index] : "a value";
}

std::string joinKeys(const Values& values) {
    std::string joined;
    size_t named = 0;
    for (const auto& [key, value] : values) {
        if (named == kKeysNamed) return joined + ", …";
        joined += (named++ ? ", \"" : "\"") + key + "\"";
    }
    return joined;
}

// A row as the file holds it.
struct StoredRow {
    bool present = false;
    std::optional<StoreValue> value;  // nothing for a row this store did not write
};

class SqliteStore final : public SaveStore {
public:
    SqliteStore(std::string path, Connection db, Statements statements, std::string readOnly, Reopen reopen,
                std::function<void(sqlite3*)> reserveRoom)
        : path_(std::move(path)),
          db_(std::move(db)),
          statements_(std::move(statements)),
          readOnly_(std::move(readOnly)),
          reopen_(std::move(reopen)),
          reserveRoom_(std::move(reserveRoom)),
          saving_(readOnly_.empty()) {
        if (reopen_) adopt();
        noteOwnLog();
    }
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
        if (!db_) return {};
        Values all = stored();
        for (const Values* layer : {&unsaved_, &batch_}) {
            for (const auto& [key, value] : *layer) all[key] = value;
        }
        std::vector<StoreEntry> entries;
        for (auto& [key, value] : all) entries.push_back({key, std::move(value)});
        return entries;
    }

    void reserveRoom() override {
        if (!db_ || !reserveRoom_) return;
        std::function<void(sqlite3*)> reserve = std::move(reserveRoom_);
        reserveRoom_ = {};
        reserve(db_.get());
        noteOwnLog();
    }

    void beginBatch() override { ++batchDepth_; }

    void endBatch() override {
        if (batchDepth_ == 0) {
            if (db_) log::warning("save store \"%s\": a batch ended that was never begun", path_.c_str());
            return;
        }
        if (--batchDepth_ > 0 || !db_) return;
        Values batch = std::move(batch_);
        batch_.clear();
        save(std::move(batch));
    }

    void close() override {
        if (!db_) return;
        if (!batch_.empty()) {
            log::warning("save store \"%s\" closed inside a batch; its writes are dropped: %s", path_.c_str(),
                         joinKeys(batch_).c_str());
        }
        if (readOnly_.empty() && (!unsaved_.empty() || fileMoved())) flush();
        // SQLite folds the log into the file at close: only a log that holds what the game wrote.
        if (reopen_ && !checkpointable()) saveAfresh();
        if (reopen_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, logDamaged_ ? 1 : 0, nullptr);
        if (!unsaved_.empty()) {
            log::warning("save store \"%s\" closed with writes it could not save, now lost: %s", path_.c_str(),
                         joinKeys(unsaved_).c_str());
        }
        batch_.clear();
        unsaved_.clear();
        statements_ = {};
        db_.reset();
    }

    bool canSave() const override { return saving_; }
    std::string file() const override { return path_; }
    int rewrites() const override { return rewrites_; }

    void warnReadOnly() {
        log::warning("save store \"%s\" can only be read (%s): the game goes on from it, but progress will "
                     "not be saved",
                     path_.c_str(), readOnly_.c_str());
    }

private:
    template <class T>
    T get(const std::string& key, const T& fallback) const {
        if (!db_) return fallback;
        if (const StoreValue* written = pending(key)) {
            const T* typed = std::get_if<T>(written);
            return typed ? *typed : fallback;
        }
        const StoredRow row = read(key);
        if (!row.present) return fallback;
        const T* typed = row.value ? std::get_if<T>(&*row.value) : nullptr;
        if (!typed) noteDamage(key, StoreValue(fallback).index(), row);
        return typed ? *typed : fallback;
    }

    // What the game wrote that the file does not hold yet, newest first.
    const StoreValue* pending(const std::string& key) const {
        for (const Values* layer : {&batch_, &unsaved_}) {
            if (auto it = layer->find(key); it != layer->end()) return &it->second;
        }
        return nullptr;
    }

    StoredRow read(const std::string& key) const {
        StatementUse use(statements_.get);
        bindText(use.get(), 1, key);
        const int rc = use.step();
        if (rc == SQLITE_ROW) return {true, decode(use.get(), 0)};
        if (rc != SQLITE_DONE) {
            log::warning("save store \"%s\": could not read \"%s\" (%s)", path_.c_str(), key.c_str(), error());
        }
        return {};
    }

    Values stored() const {
        Values values;
        StatementUse use(statements_.dump);
        int rc;
        while ((rc = use.step()) == SQLITE_ROW) {
            std::optional<StoreValue> value = decode(use.get(), 1);
            if (value) values[columnString(use.get(), 0)] = std::move(*value);
        }
        if (rc != SQLITE_DONE) log::warning("save store \"%s\": could not list its keys (%s)", path_.c_str(), error());
        return values;
    }

    // A stored row of another type than the game reads is damage: the game sees its default and will
    // overwrite it, so a copy of the file is kept before the next commit.
    void noteDamage(const std::string& key, size_t wanted, const StoredRow& row) const {
        if (!damagedKeys_.insert(key).second) return;
        const std::string found = row.value ? typeName(row.value->index()) : "a value of no known type";
        log::warning("save store \"%s\": \"%s\" holds %s where the game reads %s; it reads as the default, and a "
                     "copy of the file is kept before anything overwrites it",
                     path_.c_str(), key.c_str(), found.c_str(), typeName(wanted));
        copyPending_ = true;
    }

    void write(const std::string& key, const StoreValue& value) {
        if (!db_) return;
        if (batchDepth_ > 0) {
            batch_[key] = value;
            return;
        }
        // A value that is already stored needs no commit: the game rewrites some keys often.
        if (const StoreValue* written = pending(key); written ? *written == value : read(key).value == value) return;
        save({{key, value}});
    }

    void save(Values changes) {
        if (changes.empty()) return;
        for (auto& [key, value] : changes) unsaved_[key] = std::move(value);
        if (!readOnly_.empty()) return;
        flush();
    }

    // Commits all of `unsaved_` in one transaction, or none of it.
    void flush() {
        std::string reason;
        if (fileMoved()) {
            if (!rewrite(reason, "it was deleted or replaced while the game ran")) noteUnsaved(reason);
            return;
        }
        if (!keepDamagedCopy(reason) || !commitAll(reason)) {
            noteUnsaved(reason);
            return;
        }
        noteOwnLog();
        unsaved_.clear();
        if (logFrames_ >= kCheckpointPages && checkpointable())
            sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        else if (logFrames_ >= kCheckpointPages)
            return saveAfresh();
        if (!saving_) log::warning("save store \"%s\": saving works again; all progress is saved", path_.c_str());
        saving_ = true;
    }

    bool commitAll(std::string& reason) {
        if (StatementUse(statements_.begin).step() != SQLITE_DONE) {
            reason = failure();
            return false;
        }
        for (const auto& [key, value] : unsaved_) {
            if (!put(key, value)) return rollback(reason);
        }
        if (StatementUse(statements_.commit).step() == SQLITE_DONE) return true;
        return rollback(reason);
    }

    bool rollback(std::string& reason) {
        reason = failure();
        if (!sqlite3_get_autocommit(db_.get())) StatementUse(statements_.rollback).step();
        return false;
    }

    bool put(const std::string& key, const StoreValue& value) {
        StatementUse use(statements_.put);
        int rc = bindText(use.get(), 1, key);
        if (rc == SQLITE_OK) rc = bindValue(use.get(), value);
        if (rc == SQLITE_OK) rc = use.step();
        return rc == SQLITE_DONE;
    }

    // Whether the file at the path is no longer the one open: deleted, or another renamed over it.
    bool fileMoved() const {
        int moved = 0;
        return reopen_ && sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
               moved != 0;
    }

    // The log beside the file, as this store made it; a log found there later that is another file is
    // not this store's.
    void noteOwnLog() {
        struct stat status {};
        if (!ownLog_ && ::stat((path_ + "-wal").c_str(), &status) == 0) ownLog_ = status.st_ino;
    }
    bool isOwnLog() const {
        struct stat status {};
        return ownLog_ && ::stat((path_ + "-wal").c_str(), &status) == 0 && status.st_ino == *ownLog_;
    }

    // The file was deleted or replaced under the game: what stands at the path now is kept aside byte for
    // byte, and everything the game holds is written to a fresh file there. The open file serves reads
    // until the fresh one holds it all.
    bool rewrite(std::string& reason, const std::string& why, std::string kept = "") {
        Values all = stored();
        for (const auto& [key, value] : unsaved_) all[key] = value;
        std::error_code ec;
        // This store's own log belongs to the file that is gone, and would be read into the fresh one.
        if (isOwnLog()) std::filesystem::remove(path_ + "-wal", ec);
        ownLog_.reset();
        if (kept.empty() && std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
            kept = moveCorruptAside(path_, reason);
            if (kept.empty()) return false;
        }
        std::string error;
        Connection fresh = reopen_(error);
        Statements statements;
        if (!fresh || prepareAll(fresh.get(), statements) != SQLITE_OK) {
            reason = why + ", and a fresh file cannot be made: " +
                     (fresh ? std::string(sqlite3_errmsg(fresh.get())) : error);
            return false;
        }
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        std::swap(db_, fresh);
        std::swap(statements_, statements);
        adopt();
        Values previous = std::move(unsaved_);
        unsaved_ = std::move(all);
        if (!commitAll(reason)) {
            // Back to the open file, which still reads as the game left it.
            std::swap(db_, fresh);
            std::swap(statements_, statements);
            unsaved_ = std::move(previous);
            return false;
        }
        statements = {};
        fresh.reset();
        unsaved_.clear();
        noteOwnLog();
        ++rewrites_;
        log::warning("save store \"%s\": %s; %s, and the whole progress as the game holds it was saved to a fresh "
                     "file there",
                     path_.c_str(), why.c_str(),
                     kept.empty() ? "nothing stood at its place" : ("what stood there is kept at \"" + kept + "\"").c_str());
        if (!saving_) log::warning("save store \"%s\": saving works again; all progress is saved", path_.c_str());
        saving_ = true;
        return true;
    }

    // The store folds its log into the file itself (SQLite's own checkpoints are off), once the log is
    // checked against its checksums, and counts the log's frames for that.
    void adopt() {
        sqlite3_wal_autocheckpoint(db_.get(), 0);
        sqlite3_wal_hook(db_.get(), &SqliteStore::onCommit, this);
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        logFrames_ = 0;
    }
    static int onCommit(void* self, sqlite3*, const char*, int frames) {
        static_cast<SqliteStore*>(self)->logFrames_ = frames;
        return SQLITE_OK;
    }

    // Whether the log holds only what the game wrote; warned once when it does not (another program
    // wrote into it), and never folded into the file then.
    bool checkpointable() {
        if (logDamaged_) return false;
        const LogCheck check = checkLog(path_ + "-wal", logFrames_);
        if (check.intact) return true;
        logDamaged_ = true;
        damage_ = check.reason;
        return false;
    }

    // The log is damaged: the file with that log is kept aside as it stands, and the progress as the
    // game holds it is written to a fresh file at the path.
    void saveAfresh() {
        std::string reason;
        const std::string kept = moveCorruptAside(path_, reason);
        if (kept.empty() || !rewrite(reason, "its log was changed by another program (" + damage_ + ")", kept)) {
            noteUnsaved("its log was changed by another program (" + damage_ + "), and " + reason);
            return;
        }
        logDamaged_ = false;
    }

    bool keepDamagedCopy(std::string& reason) {
        if (!copyPending_) return true;
        std::string copyError;
        const std::string copy = copyDatabase(db_.get(), corruptAsideName(path_, std::time(nullptr)), copyError);
        if (copy.empty()) {
            reason = "a copy of the damaged file must be kept first, and " + copyError;
            return false;
        }
        log::warning("save store \"%s\": kept a copy of the file with its damaged values at \"%s\"", path_.c_str(),
                     copy.c_str());
        copyPending_ = false;
        return true;
    }

    // Warned when saving stops working; while it stays so, each further write is only a debug line.
    void noteUnsaved(const std::string& reason) {
        if (!saving_) {
            log::debug("save store \"%s\": still cannot save (%s): %s", path_.c_str(), reason.c_str(),
                       joinKeys(unsaved_).c_str());
            return;
        }
        saving_ = false;
        log::warning("save store \"%s\": progress cannot be saved (%s; unsaved: %s); the game goes on with it in "
                     "memory and saves all of it at the next write that succeeds",
                     path_.c_str(), reason.c_str(), joinKeys(unsaved_).c_str());
    }

    const char* error() const { return sqlite3_errmsg(db_.get()); }
    // SQLite says only "disk I/O error" for some writes that a full disk refuses.
    std::string failure() const { return diskIsFull(path_) ? std::string("the disk is full: ") + error() : error(); }

    std::string path_;
    Connection db_;
    Statements statements_;
    std::string readOnly_;  // why the file cannot be written; empty when it can
    Reopen reopen_;         // none for a file that is only read
    std::function<void(sqlite3*)> reserveRoom_;  // left for reserveRoom()
    std::optional<ino_t> ownLog_;
    int logFrames_ = 0;        // in the log, by SQLite's count at the last commit
    bool logDamaged_ = false;  // another program wrote into the log
    std::string damage_;       // what the check found
    int rewrites_ = 0;
    bool saving_;
    int batchDepth_ = 0;
    Values batch_;    // the open batch's writes, saved when its outermost end comes
    Values unsaved_;  // written by the game, not yet committed to the file
    mutable std::set<std::string> damagedKeys_;
    mutable bool copyPending_ = false;
};

}  // namespace

bool diskIsFull(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    struct statvfs disk {};
    if (statvfs((folder.empty() ? std::filesystem::path(".") : folder).c_str(), &disk) != 0) return false;
    return static_cast<double>(disk.f_bavail) * static_cast<double>(disk.f_frsize) < kFullBelowBytes;
}

std::string copyDatabase(sqlite3* source, const std::string& target, std::string& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection copy(raw);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(raw, "main", source, "main");
        if (!backup) rc = sqlite3_errcode(raw);
        else {
            sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup);
        }
    }
    if (rc == SQLITE_OK) return target;
    error = "cannot write the copy \"" + target + "\": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    // The name was free, so whatever is there now is the failed copy.
    copy.reset();
    std::remove(target.c_str());
    std::remove((target + "-journal").c_str());
    return "";
}

std::unique_ptr<SaveStore> makeSqliteStore(const std::string& path, sqlite::Connection db,
                                           const std::string& readOnly, std::string& error, Reopen reopen,
                                           std::function<void(sqlite3*)> reserveRoom) {
    Statements statements;
    if (prepareAll(db.get(), statements) != SQLITE_OK) {
        error = std::string("not a save store: ") + sqlite3_errmsg(db.get());
        return nullptr;
    }
    auto store = std::make_unique<SqliteStore>(path, std::move(db), std::move(statements), readOnly,
                                               readOnly.empty() ? std::move(reopen) : Reopen(),
                                               readOnly.empty() ? std::move(reserveRoom) : nullptr);
    if (!readOnly.empty()) store->warnReadOnly();
    return store;
}

}  // namespace eng
