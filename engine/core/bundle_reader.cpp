/*
 * Cuts a bundle held in memory into a map from full path to file bytes, and answers exists() and
 * read() from that map without touching the disk. Both go through find(): when the path is missing
 * and lies in a later folder, it runs the fetch function, parses the result into the same map and
 * looks again. The fetch function is spent by that first run or by add(), whichever comes first.
 */
#include "engine/core/bundle_reader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/core/log.h"

namespace eng {
namespace {

std::string normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

// The size of "PATH<TAB>SIZE", or nothing when the line is not that.
std::optional<size_t> entrySize(std::string_view line, std::string_view& path) {
    const size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string_view::npos || tab + 1 == line.size()) return std::nullopt;
    path = line.substr(0, tab);
    size_t size = 0;
    const char* end = line.data() + line.size();
    // Unsigned from_chars takes no sign or leading space and reports an overflow; the check
    // against the end then rejects "12x" or a size followed by a carriage return.
    auto [at, problem] = std::from_chars(line.data() + tab + 1, end, size);
    if (problem != std::errc() || at != end) return std::nullopt;
    return size;
}

}  // namespace

BundleReader::BundleReader(const std::string& root, std::string bundle, const std::string& name)
    : root_(root), name_(name) {
    parse(bundle, name);
}

void BundleReader::parse(std::string_view all, const std::string& name) const {
    size_t at = 0;
    for (int entry = 1; at < all.size(); ++entry) {
        const size_t newline = all.find('\n', at);
        std::string_view path;
        const std::optional<size_t> size =
            newline == std::string_view::npos ? std::nullopt : entrySize(all.substr(at, newline - at), path);
        // Comparing with the bytes left, instead of adding to the position, keeps a huge size from
        // wrapping round. With path a.txt, size 3 and data abc, the newline is at 7 of 11 bytes,
        // so 11 - 7 - 1 = 3 bytes are left: 3 fits, 4 would not.
        if (!size || *size > all.size() - newline - 1) {
            log::warning("%s: entry %d (byte %zu) is not \"PATH<TAB>SIZE\" and its bytes: it and the rest are passed over",
                         name.c_str(), entry, at);
            return;
        }
        // A path given again, in this bundle or the later one, replaces the earlier bytes.
        files_[root_ + "/" + std::string(path)] = std::string(all.substr(newline + 1, *size));
        at = newline + 1 + *size;
    }
}

void BundleReader::setLater(const std::vector<std::string>& folders, std::function<std::string()> fetch,
                            const std::string& name) {
    laterFolders_.clear();
    for (const std::string& folder : folders) {
        std::string normalFolder = normal(root_ + "/" + folder);
        // The closing slash keeps the folder art from also claiming artwork/x.png.
        if (!normalFolder.ends_with('/')) normalFolder += '/';
        laterFolders_.push_back(std::move(normalFolder));
    }
    fetchLater_ = std::move(fetch);
    laterName_ = name;
}

void BundleReader::add(std::string_view bundle, const std::string& name) {
    fetchLater_ = nullptr;
    parse(bundle, name);
}

// The bundle's paths are written normal; a path asked for in another form is made so first.
const std::string* BundleReader::lookUp(const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end()) it = files_.find(normal(path));
    return it == files_.end() ? nullptr : &it->second;
}

const std::string* BundleReader::find(const std::string& path) const {
    if (const std::string* bytes = lookUp(path)) return bytes;
    if (!fetchLater_ || !isLater(path)) return nullptr;
    const std::function<std::string()> fetch = std::move(fetchLater_);
    // Cleared before the call, as a moved-from function has no set state: a fetch that looks here
    // again, or gives nothing, starts no second one.
    fetchLater_ = nullptr;
    parse(fetch(), laterName_);
    return lookUp(path);
}

bool BundleReader::isLater(const std::string& path) const {
    const std::string normalPath = normal(path);
    return std::any_of(laterFolders_.begin(), laterFolders_.end(),
                       [&](const std::string& folder) { return normalPath.starts_with(folder); });
}

bool BundleReader::exists(const std::string& path) const { return find(path) != nullptr; }

std::optional<std::string> BundleReader::read(const std::string& path, std::string* error) const {
    if (const std::string* bytes = find(path)) return *bytes;
    if (error) *error = "it is not in " + (isLater(path) ? laterName_ : name_);
    return std::nullopt;
}

}  // namespace eng
