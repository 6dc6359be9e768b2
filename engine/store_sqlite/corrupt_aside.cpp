/*
 * Sets a damaged database aside under an unused name: the search tries candidates until one is
 * free, then the move renames the database and after it the companions that exist. The store also
 * uses the search alone, to name a copy.
 */
#include "engine/store_sqlite/corrupt_aside.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Files SQLite keeps beside a database.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

bool present(const fs::path& path) {
    std::error_code ec;
    // Looks at the link itself, so a dangling symlink also counts as taken.
    return fs::exists(fs::symlink_status(path, ec));
}

bool nameIsFree(const std::string& name) {
    if (present(name)) return false;
    for (const char* suffix : kCompanions) {
        if (present(name + suffix)) return false;
    }
    return true;
}

std::string timestamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::string corruptAsideName(const std::string& path, std::time_t when) {
    const std::string base = path + ".corrupt-" + timestamp(when);
    std::string name = base;
    // With the base name taken and only a "-1-wal" file left over, the result ends in "-2".
    for (int n = 1; !nameIsFree(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::string moveCorruptAside(const std::string& path, std::string& error) {
    const std::string aside = corruptAsideName(path, std::time(nullptr));
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = "cannot rename \"" + path + "\" to \"" + aside + "\": " + ec.message();
        return "";
    }
    // SQLite finds a log by database name plus suffix, so each companion keeps its suffix.
    for (const char* suffix : kCompanions) {
        // Renaming an absent companion would fail the move.
        if (!present(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = "cannot rename \"" + path + suffix + "\" to \"" + aside + suffix + "\": " + ec.message();
            return "";
        }
    }
    return aside;
}

}  // namespace eng
