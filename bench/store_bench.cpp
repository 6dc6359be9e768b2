// What a durable save costs: one write of the file store against a plain write + fsync of a small file
// on the same disk, and a batch of 90 writes committed together. A new write-ahead log grows the file
// with each commit until its first checkpoint, and growing costs the file system a metadata commit
// that overwriting does not: so the first writes of a session are measured on a new save and on one
// that a session used and closed before. "ratio" is the store's time over that of as many plain
// writes + fsyncs made between its writes.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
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

// The writes a session makes in its first minutes (the first half of the whole game makes about 60).
constexpr int kSessionWrites = 64;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A small file rewritten in place and synced, beside the store: the cost that a durable write is held
// against, measured between the store's writes so that both see the disk in the same state.
class PlainWrites {
public:
    explicit PlainWrites(const std::string& path) : fd_(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)) {}
    ~PlainWrites() {
        if (fd_ >= 0) close(fd_);
    }
    // Seconds taken by `count` writes + fsyncs; negative when the file cannot be written.
    double time(int count) const {
        const std::string record(64, 'r');
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < count; ++i) {
            if (pwrite(fd_, record.data(), record.size(), 0) != static_cast<ssize_t>(record.size()) || fsync(fd_) != 0)
                return -1;
        }
        return secondsSince(start);
    }

private:
    int fd_;
};

// Times `writes` (which makes `count` durable writes) against as many plain writes + fsyncs.
template <class Writes>
bool timeAgainstPlain(benchmark::State& state, const PlainWrites& plain, int count, Writes writes,
                      double& storeSeconds, double& plainSeconds) {
    const Clock::time_point start = Clock::now();
    writes();
    const double store = secondsSince(start);
    const double reference = plain.time(count);
    if (reference < 0) {
        state.SkipWithError("cannot write the plain file");
        return false;
    }
    state.SetIterationTime(store);
    storeSeconds += store;
    plainSeconds += reference;
    return true;
}

void reportAgainstPlain(benchmark::State& state, int writesPerIteration, double storeSeconds, double plainSeconds) {
    const double writes = static_cast<double>(state.iterations()) * writesPerIteration;
    if (writes <= 0 || plainSeconds <= 0) return;
    state.counters["us_per_write"] = 1e6 * storeSeconds / writes;
    state.counters["plain_us"] = 1e6 * plainSeconds / writes;
    state.counters["ratio"] = storeSeconds / plainSeconds;
}

// Each iteration is a session's first writes: opened (on a new save when `freshFile`), written, closed;
// only the writes are timed.
void timeSessionWrites(benchmark::State& state, const BenchDir& dir, bool freshFile) {
    const std::string path = dir.file("save.db");
    const PlainWrites plain(dir.file("plain.dat"));
    if (!freshFile) {
        auto store = eng::openSaveStore(path);
        for (int i = 0; i < 1100; ++i) store->setInt("storyProgress", i);
    }
    double storeSeconds = 0, plainSeconds = 0;
    int value = 0;
    for (auto _ : state) {
        if (freshFile) {
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
        }
        auto store = eng::openSaveStore(path);
        auto writes = [&] {
            for (int i = 0; i < kSessionWrites; ++i) store->setInt("storyProgress", ++value);
        };
        if (!timeAgainstPlain(state, plain, kSessionWrites, writes, storeSeconds, plainSeconds)) return;
        store->close();
    }
    reportAgainstPlain(state, kSessionWrites, storeSeconds, plainSeconds);
}

void storeSetIntNewSave(benchmark::State& state) { timeSessionWrites(state, BenchDir("new-save"), true); }
BENCHMARK(storeSetIntNewSave)->Name("store/setInt (durable, new save, first writes)")
    ->Unit(benchmark::kMicrosecond)->UseManualTime();

void storeSetIntNextSession(benchmark::State& state) { timeSessionWrites(state, BenchDir("next-session"), false); }
BENCHMARK(storeSetIntNextSession)->Name("store/setInt (durable, next session, first writes)")
    ->Unit(benchmark::kMicrosecond)->UseManualTime();

// The same once the write-ahead log has reached its working size in this session.
void storeSetIntLogGrown(benchmark::State& state) {
    BenchDir dir("set-grown");
    auto store = eng::openSaveStore(dir.file("save.db"));
    const PlainWrites plain(dir.file("plain.dat"));
    int value = 0;
    for (int i = 0; i < 1100; ++i) store->setInt("storyProgress", ++value);
    double storeSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto write = [&] { store->setInt("storyProgress", ++value); };
        if (!timeAgainstPlain(state, plain, 1, write, storeSeconds, plainSeconds)) return;
    }
    reportAgainstPlain(state, 1, storeSeconds, plainSeconds);
    store->close();
}
BENCHMARK(storeSetIntLogGrown)->Name("store/setInt (durable, log grown)")->Unit(benchmark::kMicrosecond)->UseManualTime();

void fileWriteFsync(benchmark::State& state) {
    BenchDir dir("fsync");
    const PlainWrites plain(dir.file("plain.dat"));
    for (auto _ : state) {
        if (plain.time(1) < 0) {
            state.SkipWithError("cannot write the plain file");
            break;
        }
    }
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
