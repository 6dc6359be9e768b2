// Loading the story script at start: reading the file, parsing every record and checking it
// against the catalogue.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "story/story_script.h"

namespace {

void BM_LoadStoryScript(benchmark::State& state) {
    for (auto _ : state) {
        story::StoryScriptLoad load = story::loadStoryScript(ESCAPE1_ASSET_DIR);
        if (!load.ok()) state.SkipWithError(load.errorText().c_str());
        benchmark::DoNotOptimize(load);
    }
}
BENCHMARK(BM_LoadStoryScript)->Unit(benchmark::kMillisecond);

// The same without the file read, to tell parsing and checking from disk time.
void BM_ParseStoryScript(benchmark::State& state) {
    std::ifstream in(std::string(ESCAPE1_ASSET_DIR) + "/story/script.jsonl", std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto _ : state) {
        story::StoryScriptLoad load = story::parseStoryScript(content, "script.jsonl");
        if (!load.ok()) state.SkipWithError(load.errorText().c_str());
        benchmark::DoNotOptimize(load);
    }
}
BENCHMARK(BM_ParseStoryScript)->Unit(benchmark::kMillisecond);

}  // namespace
