// Files given by one bundle held in memory (a page's, downloaded before the game starts): the
// browser build then needs no file system at all.
//
// The bundle is each file in turn: a line "PATH<TAB>SIZE" (PATH relative to the root, SIZE in
// decimal), then that many bytes as they are.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/file_utils.h"

namespace eng {

class BundleReader final : public AssetReader {
public:
    // `name` names the bundle in messages. A faulty entry is logged with its number and place, and it
    // and the rest of the bundle are passed over.
    BundleReader(const std::string& root, std::string bundle, const std::string& name);
    bool exists(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path, std::string* error) const override;

private:
    const std::string* find(const std::string& path) const;
    std::string name_;
    std::unordered_map<std::string, std::string> files_;
};

}  // namespace eng
