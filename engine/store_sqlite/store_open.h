// The SQLite save store: the desktop's and headless play's, which the platform opens and hands to
// the game.
#pragma once

#include <memory>
#include <string>

#include "engine/store/save_store.h"

namespace eng {

// Opens (creating if missing) the SQLite store at `path`. A file that is corrupt, not a database or
// another program's database is moved aside unchanged to "<path>.corrupt-<YYYYmmdd-HHMMSS>" and a
// fresh store is made, with a warning. A file that can be read but not written is opened read-only
// (the game can continue from it; canSave() is false); a location that cannot be used at all gives
// an in-memory store that cannot save. Each of these is warned about. Never returns null.
//
// The store writes room ahead in its log, with syncs: at the open, or, with LogRoom::Later, at its
// reserveRoom(), which the game calls once it is showing. Writes before then are as durable.
enum class LogRoom { Now, Later };
std::unique_ptr<SaveStore> openSaveStore(const std::string& path, LogRoom room = LogRoom::Now);

}  // namespace eng
