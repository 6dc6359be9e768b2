// Files given by one index file (a bundle's list of each file's bytes) over the disk for the rest: a
// browser's file system makes each of hundreds of files slowly, where one file and a map are quick.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/file_utils.h"

namespace eng {

class IndexedAssetReader final : public AssetReader {
public:
    // `indexFile` holds a line "PATH<TAB>HEX" a file, PATH under `root`, HEX its bytes (none for an
    // empty file); a faulty line is logged with its number and passed over, and an index that cannot
    // be read is logged and leaves the disk alone.
    IndexedAssetReader(const std::string& root, const std::string& indexFile);
    bool exists(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path, std::string* error) const override;

private:
    const std::string* find(const std::string& path) const;
    std::unordered_map<std::string, std::string> files_;
};

}  // namespace eng
