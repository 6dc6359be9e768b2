// Power cuts, as SQLite's own tests simulate them: a file system over the real one that keeps apart
// every write and truncation made to a file since its last sync. Those reach the real file at once,
// so the game runs on undisturbed; a cut writes elsewhere what the disk would hold had the power gone
// at that moment: what was synced, and of the rest none, some, or some with one write torn part way
// through its bytes (a sector half written). A file's deletion is taken as done at once.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/vfs_shim.h"

class PowerLoss {
public:
    static constexpr const char* kName = "escape1-test-power";
    using Shim = VfsShim<PowerLoss>;
    enum class Cut { DropAll, Some, Torn };

    // Watches the files under `folder` from now on; what they hold now counts as synced.
    static void watch(const std::string& folder) {
        EXPECT_TRUE(Shim::install()) << "cannot register the file system " << kName;
        state() = {};
        state().folder = folder;
    }
    static void stop() { state() = {}; }
    // Writes, truncations and syncs of watched files since watch().
    static long operations() { return state().operations; }
    // Told before each write, truncation and sync of a watched file: their count so far, and whether
    // this one is a sync. A cut made then leaves that operation out.
    static std::function<void(long, bool)>& beforeOperation() {
        static std::function<void(long, bool)> hook;
        return hook;
    }

    // Writes into the folder `into` the watched files as a cut now would leave them, under their names.
    static void cut(Cut kind, std::mt19937& random, const std::filesystem::path& into) {
        namespace fs = std::filesystem;
        fs::create_directories(into);
        for (const auto& [path, synced] : state().synced) {
            std::error_code ec;
            if (!fs::exists(path, ec)) continue;
            std::string image = synced;
            const std::vector<Op>& pending = state().pending[path];
            const size_t torn = kind == Cut::Torn && !pending.empty() ? random() % pending.size() : pending.size();
            for (size_t i = 0; i < pending.size(); ++i) {
                if (kind == Cut::DropAll || (random() % 2 == 0 && i != torn)) continue;
                Op op = pending[i];
                if (i == torn && op.bytes.size() > 1) op.bytes.resize(1 + random() % (op.bytes.size() - 1));
                apply(image, op);
            }
            std::ofstream(into / fs::path(path).filename(), std::ios::binary | std::ios::trunc) << image;
        }
    }

    static void opened(Shim::File& f) {
        if (!watched(f) || !state().pending[f.path].empty()) return;
        state().synced[f.path] = bytesOf(f.path);
    }
    static int write(Shim::File& f, const void* b, int n, sqlite3_int64 at) {
        if (watched(f)) note(f, {at, std::string(static_cast<const char*>(b), static_cast<size_t>(n)), -1}, false);
        return Shim::realWrite(f, b, n, at);
    }
    static int truncate(Shim::File& f, sqlite3_int64 size) {
        if (watched(f)) note(f, {0, {}, size}, false);
        return Shim::realTruncate(f, size);
    }
    static int sync(Shim::File& f, int flags) {
        if (!watched(f)) return Shim::realSync(f, flags);
        note(f, {}, true);
        const int rc = Shim::realSync(f, flags);
        if (rc == SQLITE_OK) {
            std::string& image = state().synced[f.path];
            for (const Op& op : state().pending[f.path]) apply(image, op);
            state().pending[f.path].clear();
        }
        return rc;
    }

private:
    struct Op {
        sqlite3_int64 at;
        std::string bytes;
        sqlite3_int64 truncateTo;  // -1 for a write
    };
    struct State {
        std::string folder;
        std::map<std::string, std::string> synced;  // by path
        std::map<std::string, std::vector<Op>> pending;
        long operations = 0;
    };
    static State& state() {
        static State s;
        return s;
    }
    static bool watched(const Shim::File& f) {
        return !state().folder.empty() && std::string(f.path).starts_with(state().folder + "/");
    }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void apply(std::string& image, const Op& op) {
        if (op.truncateTo >= 0) {
            image.resize(static_cast<size_t>(op.truncateTo));
            return;
        }
        const size_t end = static_cast<size_t>(op.at) + op.bytes.size();
        if (image.size() < end) image.resize(end);
        image.replace(static_cast<size_t>(op.at), op.bytes.size(), op.bytes);
    }
    static void note(Shim::File& f, Op op, bool isSync) {
        if (!state().synced.count(f.path)) state().synced[f.path] = bytesOf(f.path);
        if (beforeOperation()) beforeOperation()(++state().operations, isSync);
        if (!isSync) state().pending[f.path].push_back(std::move(op));
    }
};
