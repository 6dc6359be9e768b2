// What a durable save costs: one write of the file store against a plain write + fsync of a small file
// on the same disk, and a batch of 90 writes committed together.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder beside the system's temporary files (TMPDIR picks the disk), removed at the end.
class BenchDir {
public:
    explicit BenchDir(const std::string& name)
        : path_(fs::temp_directory_path() / ("escape1-store-bench-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

void storeSetInt(benchmark::State& state) {
    BenchDir dir("set");
    auto store = eng::openSaveStore(dir.file("save.db"));
    int value = 0;
    for (auto _ : state) store->setInt("storyProgress", ++value);
    store->close();
}
BENCHMARK(storeSetInt)->Name("store/setInt (durable)")->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same once the write-ahead log has reached its working size: a new log grows the file with each
// of its first commits (about 1000, until the first checkpoint), and growing costs the file system a
// metadata commit that overwriting does not.
void storeSetIntLogGrown(benchmark::State& state) {
    BenchDir dir("set-grown");
    auto store = eng::openSaveStore(dir.file("save.db"));
    int value = 0;
    for (int i = 0; i < 1100; ++i) store->setInt("storyProgress", ++value);
    for (auto _ : state) store->setInt("storyProgress", ++value);
    store->close();
}
BENCHMARK(storeSetIntLogGrown)->Name("store/setInt (durable, log grown)")->Unit(benchmark::kMicrosecond)->UseRealTime();

void fileWriteFsync(benchmark::State& state) {
    BenchDir dir("fsync");
    const std::string path = dir.file("plain.dat");
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        state.SkipWithError(("cannot open " + path).c_str());
        return;
    }
    const std::string record(64, 'r');
    for (auto _ : state) {
        if (pwrite(fd, record.data(), record.size(), 0) != static_cast<ssize_t>(record.size()) || fsync(fd) != 0) {
            state.SkipWithError(("cannot write " + path).c_str());
            break;
        }
    }
    close(fd);
}
BENCHMARK(fileWriteFsync)->Name("file/write+fsync 64 B")->Unit(benchmark::kMicrosecond)->UseRealTime();

void storeBatch90(benchmark::State& state) {
    BenchDir dir("batch");
    auto store = eng::openSaveStore(dir.file("save.db"));
    std::vector<std::string> keys;
    for (int i = 0; i < 90; ++i) keys.push_back("event3" + std::to_string(i));
    int value = 0;
    for (auto _ : state) {
        eng::SaveStore::Batch batch(*store);
        ++value;
        for (const std::string& key : keys) store->setInt(key, value);
    }
    store->close();
}
BENCHMARK(storeBatch90)->Name("store/batch of 90 setInt")->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
