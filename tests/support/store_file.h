// A save-store file as a restart would find it: SQLite's integrity check, and the kv rows read
// directly, without the store's own code, so that a test's view of the file does not depend on it.
// Both read a copy of the file and its write-ahead log, as the game holds its save for itself while
// it runs.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/store/save_store.h"

using StoreRows = std::map<std::string, eng::StoreValue>;

// The save at `path` and its log copied, byte for byte, into a folder of their own (on the system's
// temporary disk, so a full disk under the save does not matter), removed with the copy.
class SavedCopy {
public:
    explicit SavedCopy(const std::string& path) {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string folder = (fs::temp_directory_path(ec) / "escape1-saved-copy-XXXXXX").string();
        if (!mkdtemp(folder.data())) return;
        folder_ = folder;
        copy_ = (fs::path(folder) / "save.db").string();
        fs::copy_file(path, copy_, ec);
        if (fs::exists(path + "-wal", ec)) fs::copy_file(path + "-wal", copy_ + "-wal", ec);
    }
    ~SavedCopy() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    SavedCopy(const SavedCopy&) = delete;
    SavedCopy& operator=(const SavedCopy&) = delete;
    const std::string& path() const { return copy_; }

private:
    std::string folder_, copy_;
};

// "ok", or what the check found; the reason when the file cannot be opened.
inline std::string integrityCheck(const std::string& path) {
    const SavedCopy copy(path);
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(copy.path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return result;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK)
        result = sqlite3_errmsg(db);
    int rc = SQLITE_ERROR;
    while (statement && (rc = sqlite3_step(statement)) == SQLITE_ROW)
        result += (result.empty() ? "" : "; ") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    if (statement && rc != SQLITE_DONE) result += std::string(" (") + sqlite3_errmsg(db) + ")";
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// The rows of the kv table by key, typed as the store writes them (0 bool, 1 int, 2 string).
inline StoreRows storeRows(const std::string& path) {
    StoreRows rows;
    const SavedCopy copy(path);
    sqlite3* db = nullptr;
    sqlite3_open_v2(copy.path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        switch (sqlite3_column_int(statement, 1)) {
            case 0: rows[key] = sqlite3_column_int(statement, 2) != 0; break;
            case 1: rows[key] = sqlite3_column_int(statement, 2); break;
            default: rows[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}
