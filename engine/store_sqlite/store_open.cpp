// Opening the save store: a sound file of this game's read-write, one that cannot be written
// read-only, a damaged or foreign file moved aside unchanged, and memory when nothing else works.
#include "engine/store_sqlite/store_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/store_sqlite/corrupt_aside.h"
#include "engine/store_sqlite/log_check.h"
#include "engine/store_sqlite/sqlite_store.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using sqlite::columnString;
using sqlite::Connection;
using sqlite::Statement;

constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kTablesSql =
    "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
    "ORDER BY name";
constexpr const char* kColumnsSql = "SELECT name FROM pragma_table_info('kv') ORDER BY cid";
// The kv table as this store makes it, column by column.
constexpr const char* kStoreColumns = "key,type,value";
// A second copy of the game waits this long for the save (the first may be closing) before it plays on
// without saving.
constexpr int kBusyTimeoutMs = 2000;
// Room for kLogFrames frames is written ahead in the log, a little more than it holds before the store
// folds it into the file (kCheckpointPages).
constexpr int kLogFrames = 128;
constexpr double kFreeFactor = 16;
// A new save's pages: a write of one key rewrites one page, so small pages make each durable write
// cheaper. A save made with other pages keeps them.
constexpr const char* kNewPageSizeSql = "PRAGMA page_size=1024";

// Why an open failed: a file that holds no store of this game is moved aside; any other failure
// means the file cannot be written this session.
enum class OpenFault { NotAStore, Unusable, InUse };

struct OpenFailure {
    OpenFault fault = OpenFault::Unusable;
    std::string reason;
};

// What a sound database holds: nothing yet, this game's table, or another program's tables.
enum class Schema { Empty, Store, Foreign };

bool isCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The bytes a program may still write to the disk `disk` describes.
double roomOn(const struct statvfs& disk) {
    return static_cast<double>(disk.f_bavail) * static_cast<double>(disk.f_frsize);
}

// Why `rc` ended an open of `db`: a save that another copy of the game holds is in use. SQLite says
// only "disk I/O error" when a full disk keeps it from making its log, so the disk is looked at.
OpenFailure failureOf(int rc, sqlite3* db) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY) return {OpenFault::InUse, "another copy of the game is using it"};
    if (isCorruption(rc)) return {OpenFault::NotAStore, sqlite3_errmsg(db)};
    const bool mayBeFull = primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN;
    const char* file = sqlite3_db_filename(db, "main");
    if (mayBeFull && file && diskIsFull(file))
        return {OpenFault::Unusable, std::string("the disk is full: ") + sqlite3_errmsg(db)};
    return {OpenFault::Unusable, sqlite3_errmsg(db)};
}

// Runs `sql` and joins the first column of its rows with commas.
int queryList(sqlite3* db, const char* sql, std::string& list) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    list.clear();
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) list.append(list.empty() ? "" : ",").append(columnString(raw, 0));
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads only, so that a file which is not a store of this game is left exactly as it was.
bool checkFile(sqlite3* db, Schema& schema, OpenFailure& failure) {
    auto fail = [&](int rc) {
        failure = failureOf(rc, db);
        return false;
    };
    std::string check;
    if (int rc = queryList(db, "PRAGMA quick_check", check); rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        failure = {OpenFault::NotAStore, "integrity check: " + check};
        return false;
    }
    std::string tables, columns;
    if (int rc = queryList(db, kTablesSql, tables); rc != SQLITE_OK) return fail(rc);
    if (tables.empty()) {
        schema = Schema::Empty;
        return true;
    }
    if (tables == "kv") {
        if (int rc = queryList(db, kColumnsSql, columns); rc != SQLITE_OK) return fail(rc);
    }
    schema = columns == kStoreColumns ? Schema::Store : Schema::Foreign;
    if (schema == Schema::Foreign) {
        failure = {OpenFault::NotAStore, "another program's database (tables: " + tables + ")"};
        return false;
    }
    return true;
}

Connection openConnection(const std::string& name, int flags, OpenFailure& failure) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        failure = {OpenFault::Unusable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

// Appends zeros to `file` up to `size` bytes and syncs it; never writes below its present end. A disk
// with less than kFreeFactor times that free is left alone: its last room is for the saves themselves.
void extendWithZeros(const std::string& file, off_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    struct statvfs disk {};
    static const char kZeros[64 * 1024] = {};
    bool written = fstat(fd, &status) == 0 && fstatvfs(fd, &disk) == 0;
    if (written && roomOn(disk) < kFreeFactor * static_cast<double>(size)) {
        ::close(fd);
        return;
    }
    for (off_t at = status.st_size; written && at < size;) {
        const ssize_t n = pwrite(fd, kZeros, static_cast<size_t>(std::min<off_t>(sizeof kZeros, size - at)), at);
        written = n > 0;
        at += n;
    }
    if (!written || (status.st_size < size && fdatasync(fd) != 0))
        log::debug("save store log \"%s\": no room written ahead (%s)", file.c_str(), std::strerror(errno));
    ::close(fd);
}

// A commit that grows the write-ahead log costs the file system a metadata commit that one overwriting
// it does not, which made the first writes of a session dearer than the later ones. So the log gets
// its working size at open, as zeros: SQLite ends a log at the first bytes that are no frame of it.
// The write lock keeps other connections from adding frames while the zeros are written past the end.
// SQLite still folds the log into the file and removes it at close, so a closed save is one file.
void reserveLog(sqlite3* db) {
    std::string pageSize;
    if (queryList(db, "PRAGMA page_size", pageSize) != SQLITE_OK) return;
    const off_t frameBytes = kLogFrameHeaderBytes + std::strtoll(pageSize.c_str(), nullptr, 10);
    std::string version;
    if (queryList(db, "PRAGMA user_version", version) != SQLITE_OK) return;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    extendWithZeros(sqlite3_filename_wal(sqlite3_db_filename(db, "main")), kLogHeaderBytes + kLogFrames * frameBytes);
    // A log's first commit also writes its header and syncs it and the folder: done here, with the
    // file's own version number written back unchanged, rather than at the game's first save.
    const std::string unchanged = "PRAGMA user_version=" + std::to_string(std::strtoll(version.c_str(), nullptr, 10));
    if (sqlite3_exec(db, unchanged.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// The connection to the store at `path`, made ready for the game's writes; null with `failure`.
Connection openWritable(const std::string& path, OpenFailure& failure, bool reserve = true) {
    Connection db = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure);
    if (!db) return nullptr;
    // SQLite quietly opens a file it may not write read-only.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        failure = {OpenFault::Unusable, "the file cannot be written"};
        return nullptr;
    }
    // Closing would fold another program's write-ahead log into its file: not before the file is known.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // One copy of the game owns its save while it runs: its locks are taken once, not at every write,
    // and a second copy cannot mix its progress into this one's. Taken before the first read, so that
    // the log's index lives in this process's memory: a shared mapping of the "-shm" file faults
    // (SIGBUS) once that file can no longer be written.
    if (int rc = sqlite3_exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        failure = failureOf(rc, db.get());
        return nullptr;
    }
    Schema schema = Schema::Empty;
    if (!checkFile(db.get(), schema, failure)) return nullptr;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string mode;
    int rc = schema == Schema::Empty ? sqlite3_exec(db.get(), kNewPageSizeSql, nullptr, nullptr, nullptr) : SQLITE_OK;
    if (rc == SQLITE_OK) rc = queryList(db.get(), "PRAGMA journal_mode=WAL", mode);
    if (rc == SQLITE_OK && mode != "wal")
        log::warning("save store \"%s\" keeps a \"%s\" journal, not WAL", path.c_str(), mode.c_str());
    if (rc == SQLITE_OK) rc = sqlite3_exec(db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && schema == Schema::Empty) rc = sqlite3_exec(db.get(), kSchemaSql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && mode == "wal" && reserve) reserveLog(db.get());
    if (rc != SQLITE_OK) {
        failure = failureOf(rc, db.get());
        return nullptr;
    }
    return db;
}

std::unique_ptr<SaveStore> tryOpen(const std::string& path, OpenFailure& failure, LogRoom room = LogRoom::Now) {
    Connection db = openWritable(path, failure, room == LogRoom::Now);
    if (!db) return nullptr;
    // The log's room, where it waits for the game to show: only for a log in WAL mode.
    std::function<void(sqlite3*)> later;
    std::string mode;
    if (room == LogRoom::Later && queryList(db.get(), "PRAGMA journal_mode", mode) == SQLITE_OK && mode == "wal")
        later = reserveLog;
    auto reopen = [path](std::string& error) {
        OpenFailure failure;
        Connection fresh = openWritable(path, failure);
        if (!fresh) error = failure.reason;
        return fresh;
    };
    std::string error;
    std::unique_ptr<SaveStore> store = makeSqliteStore(path, std::move(db), "", error, reopen, later);
    if (!store) failure = {OpenFault::NotAStore, error};
    return store;
}

// `path` as an SQLite URI with `query`: every byte but unreserved ones and '/' percent-encoded, so no
// name can add parameters of its own.
std::string fileUri(const std::string& path, const std::string& query) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') uri += static_cast<char>(c);
        else uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
    return uri + "?" + query;
}

bool hasWriteAheadLog(const std::string& path) {
    std::error_code ec;
    return fs::file_size(path + "-wal", ec) > 0 && !ec;
}

// A store of this game that can be read but not written, opened so that the game can continue from it.
std::unique_ptr<SaveStore> tryOpenReadOnly(const std::string& path, const std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return nullptr;
    Schema schema = Schema::Empty;
    auto open = [&](const char* query, bool exclusive) {
        OpenFailure failure;
        Connection db = openConnection(fileUri(path, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, failure);
        if (db && exclusive && sqlite3_exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return Connection();
        return db && checkFile(db.get(), schema, failure) ? std::move(db) : Connection();
    };
    Connection db = open("mode=ro", false);
    // Where SQLite cannot make the log's index beside the file (a folder or disk that turned
    // read-only), a log with writes the file lacks is read with the index in memory. That needs the
    // exclusive locking mode, which a file open only for reading cannot lock: no locks are taken.
    if (!db) db = open("mode=ro&vfs=unix-none", true);
    // Without such a log, the file is read as it stands.
    if (!db && !hasWriteAheadLog(path)) db = open("mode=ro&immutable=1", false);
    if (!db || schema != Schema::Store) return nullptr;
    std::string error;
    return makeSqliteStore(path, std::move(db), why, error);
}

// Why the store cannot live at `path` at all, or empty; creates missing parent folders, adding those it
// made to `made`, outermost first.
std::string locationProblem(const std::string& path, std::vector<fs::path>& made) {
    if (path.empty()) return "no path given";
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return ec.message();
    if (fs::is_directory(status)) return "it is a folder";
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty() || fs::is_directory(parent, ec)) return "";
    for (fs::path folder = parent; !folder.empty() && !fs::exists(fs::symlink_status(folder, ec)); folder = folder.parent_path())
        made.insert(made.begin(), folder);
    fs::create_directories(parent, ec);
    if (ec) return "its folder \"" + parent.string() + "\" cannot be made: " + ec.message();
    return "";
}

// Folders made for a save that could not be made in them are removed again, innermost first; a
// folder that is not empty stays.
void removeFolders(const std::vector<fs::path>& made) {
    std::error_code ec;
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) fs::remove(*folder, ec);
}

std::unique_ptr<SaveStore> memoryFallback(const std::string& path, const std::string& reason, bool inUse = false) {
    log::warning("save store \"%s\" cannot be used (%s); progress cannot be saved: it is kept in memory only and "
                 "will be lost on exit",
                 path.c_str(), reason.c_str());
    return openUnsavedMemoryStore(inUse);
}

// A file of no bytes holds no save (SQLite would take it for an empty database without a word); the
// player is told that the game starts afresh in it.
void warnIfEmptyFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != 0 || ec || hasWriteAheadLog(path)) return;
    log::warning("save store \"%s\" is an empty file (0 bytes) with no save in it; a fresh store is started in it",
                 path.c_str());
}

// The exclusive locking mode keeps a rollback journal once made, its header zeroed, where a failed
// switch of an old save to WAL made one: removed, unless it holds a transaction to roll back.
void removeIdleJournal(const std::string& journal) {
    static const unsigned char kMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    std::string start(sizeof kMagic, '\0');
    {
        std::ifstream in(journal, std::ios::binary);
        if (!in) return;
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
    }
    if (start == std::string(reinterpret_cast<const char*>(kMagic), sizeof kMagic)) return;
    std::error_code ec;
    fs::remove(journal, ec);
}

// "2027-01-02 03:10" for messages: when the file last changed.
std::string changedAt(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return "its last change";
    std::tm local{};
    localtime_r(&status.st_mtime, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// A file whose log is damaged (written over by another program, or another file's) while the file
// alone is a sound store of this game: the file with that log is kept aside as it stands, and the
// game continues from the file alone, which holds what was saved up to the log's last fold into it.
std::unique_ptr<SaveStore> openWithoutLog(const std::string& path, const std::string& damage) {
    const std::string aside = corruptAsideName(path, std::time(nullptr));
    std::error_code ec;
    if (!fs::copy_file(path, aside, ec)) return nullptr;
    Schema schema = Schema::Empty;
    OpenFailure failure;
    {
        Connection alone = openConnection(fileUri(aside, "mode=ro&immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, failure);
        if (!alone || !checkFile(alone.get(), schema, failure)) schema = Schema::Foreign;
    }
    if (schema != Schema::Store) {
        fs::remove(aside, ec);
        return nullptr;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
        if (ec) return nullptr;
    }
    std::unique_ptr<SaveStore> store = tryOpen(path, failure);
    if (!store) return nullptr;
    log::warning("save store \"%s\": its log was damaged (%s); the file with that log is kept at \"%s\", and the "
                 "game continues from the file alone: what was saved after %s is lost",
                 path.c_str(), damage.c_str(), aside.c_str(), changedAt(path).c_str());
    return store;
}

// The store at `path` whose location is usable, or the memory store that stands in for it.
std::unique_ptr<SaveStore> openAt(const std::string& path, LogRoom room) {
    warnIfEmptyFile(path);
    OpenFailure failure;
    const std::string journal = path + "-journal";
    std::error_code ec;
    const bool hadJournal = fs::exists(fs::symlink_status(journal, ec));
    if (std::unique_ptr<SaveStore> store = tryOpen(path, failure, room)) return store;
    if (!hadJournal) removeIdleJournal(journal);
    // A save in use is neither read nor moved: it is the other copy's, and it is sound.
    if (failure.fault == OpenFault::InUse) return memoryFallback(path, failure.reason, true);
    if (failure.fault == OpenFault::Unusable) {
        if (std::unique_ptr<SaveStore> store = tryOpenReadOnly(path, failure.reason)) return store;
        return memoryFallback(path, failure.reason);
    }

    if (hasWriteAheadLog(path)) {
        if (std::unique_ptr<SaveStore> store = openWithoutLog(path, failure.reason)) return store;
    }
    std::string moveError;
    const std::string aside = moveCorruptAside(path, moveError);
    if (aside.empty()) return memoryFallback(path, "it is damaged (" + failure.reason + ") and " + moveError);
    OpenFailure fresh;
    std::unique_ptr<SaveStore> store = tryOpen(path, fresh);
    if (!store) return memoryFallback(path, "moved the damaged file to \"" + aside + "\", then " + fresh.reason);
    log::warning("save store \"%s\" was damaged or not a store of this game (%s); moved it to \"%s\" and started a "
                 "fresh store",
                 path.c_str(), failure.reason.c_str(), aside.c_str());
    return store;
}

}  // namespace

std::unique_ptr<SaveStore> openSaveStore(const std::string& path, LogRoom room) {
    std::vector<fs::path> made;
    if (std::string problem = locationProblem(path, made); !problem.empty()) {
        removeFolders(made);
        return memoryFallback(path, problem);
    }
    std::unique_ptr<SaveStore> store = openAt(path, room);
    if (store->file().empty()) removeFolders(made);
    return store;
}

}  // namespace eng
