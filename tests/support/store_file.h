// A save-store file as another program finds it: SQLite's integrity check, and the kv rows read
// directly, without the store's own code, so that a test's view of the file does not depend on it.
#pragma once

#include <sqlite3.h>

#include <map>
#include <string>

#include "engine/store/save_store.h"

using StoreRows = std::map<std::string, eng::StoreValue>;

// "ok", or what the check found; the reason when the file cannot be opened.
inline std::string integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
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
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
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
