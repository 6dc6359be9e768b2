// What opening the save costs the main thread before the game's first frame: the time and the syncs of
// openSaveStore on a save of a whole game (its integrity check reads all of it) and on a new one, with
// the log's room reserved at the open and reserved later (the syncs it then costs, once the game is
// showing, are counted apart). Syncs are counted by a file system over SQLite's own; the one sync of
// the room's zeros, written beside SQLite, is not among them.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "support/vfs_shim.h"

namespace {

namespace fs = std::filesystem;

class CountingDisk {
public:
    static constexpr const char* kName = "escape1-bench-count";
    using Shim = VfsShim<CountingDisk>;
    static long& syncs() {
        static long n = 0;
        return n;
    }
    static int write(Shim::File& f, const void* b, int n, sqlite3_int64 at) { return Shim::realWrite(f, b, n, at); }
    static int truncate(Shim::File& f, sqlite3_int64 size) { return Shim::realTruncate(f, size); }
    static int sync(Shim::File& f, int flags) {
        ++syncs();
        return Shim::realSync(f, flags);
    }
};

std::string benchFolder() {
    const fs::path folder = fs::temp_directory_path() / ("escape1-store-open-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder.string();
}

// A save as the whole game leaves it: about 130 keys.
void writeWholeGame(const std::string& path) {
    auto store = eng::openSaveStore(path);
    eng::SaveStore::Batch batch(*store);
    for (int i = 0; i < 130; ++i) store->setBool("event" + std::to_string(300 + i), i % 2 == 0);
    store->setInt("storyProgress", 301);
    store->setString("selectItem", "item3_7");
}

void removeSave(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix);
}

// Arguments: whether the save exists, whether its log's room waits for reserveRoom().
void BM_OpenSave(benchmark::State& state) {
    CountingDisk::Shim::install();
    const bool existing = state.range(0) != 0;
    const eng::LogRoom room = state.range(1) != 0 ? eng::LogRoom::Later : eng::LogRoom::Now;
    const std::string path = benchFolder() + "/save.db";
    removeSave(path);
    if (existing) writeWholeGame(path);
    long syncs = 0, later = 0;
    for (auto _ : state) {
        CountingDisk::syncs() = 0;
        std::unique_ptr<eng::SaveStore> store = eng::openSaveStore(path, room);
        syncs += CountingDisk::syncs();
        state.PauseTiming();
        CountingDisk::syncs() = 0;
        store->reserveRoom();
        later += CountingDisk::syncs();
        store.reset();
        if (!existing) removeSave(path);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["syncs_before_frame"] = static_cast<double>(syncs) / n;
    state.counters["syncs_later"] = static_cast<double>(later) / n;
    removeSave(path);
    fs::remove(fs::path(path).parent_path());
}
BENCHMARK(BM_OpenSave)
    ->ArgNames({"existing", "room_later"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
