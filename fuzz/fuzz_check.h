// What a fuzz target asserts beyond "no crash, no sanitizer report": a broken promise of the code
// under test stops the run with the promise named, so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz_check {

inline void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", promise);
    std::abort();
}

}  // namespace fuzz_check
