// Files given by one bundle held in memory (a page's, downloaded before the game starts): the
// browser build then needs no file system at all.
//
// The bundle is each file in turn: a line "PATH<TAB>SIZE" (PATH relative to the root, SIZE in
// decimal), then that many bytes as they are.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/file_utils.h"

namespace eng {

class BundleReader final : public AssetReader {
public:
    // `name` names the bundle in messages. A faulty entry is logged with its number and place, and it
    // and the rest of the bundle are passed over.
    BundleReader(const std::string& root, std::string bundle, const std::string& name);
    bool exists(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path, std::string* error) const override;

    // The files under `folders` (relative to the root) come in a second bundle, named `name`, which
    // `fetch` gives (empty when it cannot): it is asked for once, by the first look for such a file,
    // unless handed over before with add(). Files outside those folders never wait for it.
    void setLater(const std::vector<std::string>& folders, std::function<std::string()> fetch, const std::string& name);
    // Adds a bundle's files (the later one, arrived), read as the first; `name` names it in messages.
    void add(std::string_view bundle, const std::string& name);

private:
    const std::string* find(const std::string& path) const;
    const std::string* lookUp(const std::string& path) const;
    bool isLater(const std::string& path) const;
    void parse(std::string_view bundle, const std::string& name) const;
    std::string root_;
    std::string name_;
    // The later bundle is taken in on the first look for a file of its folder, and a look is a const act.
    mutable std::unordered_map<std::string, std::string> files_;
    mutable std::function<std::string()> fetchLater_;
    std::vector<std::string> laterFolders_;
    std::string laterName_;
};

}  // namespace eng
