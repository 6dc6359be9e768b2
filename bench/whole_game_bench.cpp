// The whole game through the escape1 program, headless, with its save in an SQLite file: the tests'
// whole-game script, in its two runs on one save, as the whole-game test plays it. "virtual_x" is
// virtual seconds played per real second (the aim is 1,000 or more). The virtual seconds come from
// playing the same two halves once in this process, which the virtual clock makes exact.
// "virtual_per_cpu_x" divides them by the processor time the program itself used (user and system),
// which a machine busy with other work does not inflate as it does the real time.
//
// BM_WholeGameSyncs plays the same in this process on a new save and counts what saving costs the
// disk: the store's writes as the game asks for them ("sets"), those that commit (a changed value
// outside a batch, or a batch with writes), and the file syncs of the whole process (fsync and
// fdatasync, counted by definitions of both here that call the C library's).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "support/program_run.h"
#include "whole_game_halves.h"

namespace {

std::atomic<long> gSyncs{0};

template <class Call>
Call realCall(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Every file sync of this process, SQLite's included, comes through these.
extern "C" int fsync(int fd) {
    static auto real = realCall<int (*)(int)>("fsync");
    ++gSyncs;
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static auto real = realCall<int (*)(int)>("fdatasync");
    ++gSyncs;
    return real(fd);
}

namespace {

namespace fs = std::filesystem;

// The game's store with its writes counted.
class CountingStore final : public eng::SaveStore {
public:
    explicit CountingStore(std::unique_ptr<eng::SaveStore> inner) : inner_(std::move(inner)) {}

    bool getBool(const std::string& key, bool fallback) const override { return inner_->getBool(key, fallback); }
    int getInt(const std::string& key, int fallback) const override { return inner_->getInt(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return inner_->getString(key, fallback);
    }
    void setBool(const std::string& key, bool value) override {
        count(inner_->getBool(key, !value) != value);
        inner_->setBool(key, value);
    }
    void setInt(const std::string& key, int value) override {
        count(inner_->getInt(key, value ^ 1) != value);
        inner_->setInt(key, value);
    }
    void setString(const std::string& key, const std::string& value) override {
        count(inner_->getString(key, value + "?") != value);
        inner_->setString(key, value);
    }
    std::vector<eng::StoreEntry> dump() const override { return inner_->dump(); }
    void beginBatch() override {
        if (depth_++ == 0) batchWrites_ = 0;
        inner_->beginBatch();
    }
    void endBatch() override {
        if (depth_ > 0 && --depth_ == 0 && batchWrites_ > 0) ++commits;
        inner_->endBatch();
    }
    void close() override { inner_->close(); }
    bool canSave() const override { return inner_->canSave(); }
    std::string file() const override { return inner_->file(); }

    static inline long sets = 0, commits = 0;

private:
    void count(bool changes) {
        ++sets;
        if (depth_ > 0) batchWrites_ += 1;
        else if (changes) ++commits;
    }

    std::unique_ptr<eng::SaveStore> inner_;
    int depth_ = 0;
    int batchWrites_ = 0;
};

// Processor seconds used so far by the programs this process ran and waited for.
double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_WholeGameThroughTheProgram(benchmark::State& state) {
    eng::log::setLevel(eng::LogLevel::Error);
    const whole_game::Folder folder("program");
    if (!folder.error().empty()) {
        state.SkipWithError(folder.error().c_str());
        return;
    }
    std::string error;
    const std::array<fs::path, 2>& files = folder.halves();
    const fs::path save = folder.file("save.db");

    double virtualPerGame = 0;
    for (const fs::path& file : files) {
        std::optional<double> played = whole_game::playHere(file, save, error);
        if (!played) {
            state.SkipWithError(("in process: " + error).c_str());
            return;
        }
        virtualPerGame += *played;
    }

    double virtualSeconds = 0;
    const double cpuBefore = childCpuSeconds();
    for (auto _ : state) {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save.string() + suffix);
        for (const fs::path& file : files) {
            ProgramRun run = runEscape1({"--headless", "--script", file.string(), "--save", save.string()}, folder.dir());
            if (run.status != 0) {
                state.SkipWithError((file.string() + ": " + run.err).c_str());
                return;
            }
        }
        virtualSeconds += virtualPerGame;
    }
    const double programCpu = childCpuSeconds() - cpuBefore;
    state.counters["program_cpu_s"] = benchmark::Counter(programCpu, benchmark::Counter::kAvgIterations);
    if (programCpu > 0) state.counters["virtual_per_cpu_x"] = virtualSeconds / programCpu;
    state.counters["virtual_s"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kAvgIterations);
    state.counters["virtual_x"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_WholeGameThroughTheProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

namespace {

void BM_WholeGameSyncs(benchmark::State& state) {
    eng::log::setLevel(eng::LogLevel::Error);
    const whole_game::Folder folder("syncs");
    if (!folder.error().empty()) {
        state.SkipWithError(folder.error().c_str());
        return;
    }
    std::string error;
    const fs::path save = folder.file("save.db");
    whole_game::Extras counted;
    counted.wrapStore = [](std::unique_ptr<eng::SaveStore> store) -> std::unique_ptr<eng::SaveStore> {
        return std::make_unique<CountingStore>(std::move(store));
    };
    long syncs = 0;
    for (auto _ : state) {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save.string() + suffix);
        CountingStore::sets = CountingStore::commits = 0;
        const long before = gSyncs;
        for (const fs::path& file : folder.halves()) {
            if (!whole_game::playHere(file, save, error, counted)) {
                state.SkipWithError(error.c_str());
                break;
            }
        }
        syncs = gSyncs - before;
    }
    state.counters["sets"] = static_cast<double>(CountingStore::sets);
    state.counters["commits"] = static_cast<double>(CountingStore::commits);
    state.counters["syncs"] = static_cast<double>(syncs);
    if (CountingStore::commits > 0)
        state.counters["syncs_per_commit"] = static_cast<double>(syncs) / static_cast<double>(CountingStore::commits);
}

BENCHMARK(BM_WholeGameSyncs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
