/*
 * Decodes an index of hex-coded files into a map once, in the constructor, then serves exists()
 * and read() from it, with the disk for paths it lacks. Keys and looked-up paths pass through the
 * same normal(), so different spellings of a path, such as a/./b and a/b, meet at one entry.
 */
#include "engine/core/indexed_reader.h"

#include <filesystem>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/plain_text.h"

namespace eng {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two digits make a byte, high half first: "4a" gives 4 * 16 + 10 = 74. An empty text gives an
// empty string, which stands for an empty file, unlike nullopt.
std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::string normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

}  // namespace

IndexedAssetReader::IndexedAssetReader(const std::string& root, const std::string& indexFile) {
    std::string error;
    std::optional<std::string> text = readWholeFile(indexFile, &error);
    if (!text) {
        log::warning("\"%s\" cannot be read: %s (the files it lists are missing)", indexFile.c_str(), error.c_str());
        return;
    }
    int line = 0;
    for (const std::string_view row : textLines(*text)) {
        ++line;
        // Blank lines are counted, so that warnings give the true line number, but bring no
        // warning themselves.
        if (row.empty()) continue;
        const size_t tab = row.find('\t');
        std::optional<std::string> bytes = tab == std::string_view::npos ? std::nullopt : fromHex(row.substr(tab + 1));
        if (tab == 0 || !bytes) {
            log::warning("%s:%d: not \"PATH<TAB>HEX\": passed over", indexFile.c_str(), line);
            continue;
        }
        files_[normal(root + "/" + std::string(row.substr(0, tab)))] = std::move(*bytes);
    }
}

const std::string* IndexedAssetReader::find(const std::string& path) const {
    auto it = files_.find(normal(path));
    return it == files_.end() ? nullptr : &it->second;
}

bool IndexedAssetReader::exists(const std::string& path) const {
    if (find(path)) return true;
    std::error_code ec;
    // The error_code form returns false where the other would throw.
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> IndexedAssetReader::read(const std::string& path, std::string* error) const {
    if (const std::string* bytes = find(path)) return *bytes;
    return readWholeFile(path, error);
}

}  // namespace eng
