// Moving a damaged save file out of the way without losing it.
#pragma once

#include <ctime>
#include <string>

namespace eng {

// The first free name "<path>.corrupt-<YYYYmmdd-HHMMSS>" (local time of `when`), else with "-1", "-2", …
// appended. A name is free when neither it nor any of its SQLite companion files exists.
std::string corruptAsideName(const std::string& path, std::time_t when);

// Renames `path` and its companions ("-wal", "-shm", "-journal") to the name above: they belong to the
// damaged file (its log may hold writes the file lacks) and must not meet the fresh store made at `path`.
// Nothing is deleted or overwritten. Returns the new name, or an empty string with the reason in `error`.
std::string moveCorruptAside(const std::string& path, std::string& error);

}  // namespace eng
