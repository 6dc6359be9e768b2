// Checking a write-ahead log against the checksums SQLite wrote into it, before its frames are folded
// into the database: SQLite reads the frames it knows of without checking them again, so bytes another
// program wrote over them would be copied into the file.
#pragma once

#include <string>

namespace eng {

// The log's layout: a header of eight big-endian words (magic, version, page size, checkpoint number,
// two salts, two checksum words), then frames of a six-word header and one page each.
inline constexpr long kLogHeaderBytes = 32;
inline constexpr long kLogFrameHeaderBytes = 24;

// What the check found in the log at `file` up to its frame `frames`.
struct LogCheck {
    bool intact = true;
    int damagedFrame = 0;  // the first frame not as written (1-based); 0 for the log's header
    std::string reason;    // what is wrong, for messages
};

LogCheck checkLog(const std::string& file, int frames);

}  // namespace eng
