// The SQLite save store's parts that its opening code shares (not for use outside engine/store_sqlite).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/store/save_store.h"
#include "engine/store_sqlite/sqlite_handles.h"

namespace eng {

// The type column of kv; a read under another type than the stored one returns its default.
enum ValueType : int { kBoolType = 0, kIntType = 1, kStringType = 2 };

// Opens a fresh store file at the store's path, as the first open did (null with `error`): for a file
// that was deleted or replaced under the running game.
using Reopen = std::function<sqlite::Connection(std::string& error)>;

// The store over `db`, whose kv table exists. A non-empty `readOnly` says why the file cannot be
// written: every write then stays in memory. Null with `error` when its statements cannot be made.
// `reserveRoom`, when given, is the opening's work left for the store's reserveRoom().
std::unique_ptr<SaveStore> makeSqliteStore(const std::string& path, sqlite::Connection db,
                                           const std::string& readOnly, std::string& error, Reopen reopen = {},
                                           std::function<void(sqlite3*)> reserveRoom = {});

// The write-ahead log is folded into the file when it holds this many pages (SQLite's default is 1000),
// which bounds it to about half a megabyte.
inline constexpr int kCheckpointPages = 100;

// Whether the disk that holds `file` has no room left for a page of the save or of its log.
bool diskIsFull(const std::string& file);

// Copies the database of `source` into the new file `target`; the target's name, or empty with `error`.
std::string copyDatabase(sqlite3* source, const std::string& target, std::string& error);

}  // namespace eng
