// Runs the escape1 program built beside the tests (program_run.h), with the check that it is there.
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/temp_dir.h"

// Success when the program is there to run; else the message that says how to get it.
inline testing::AssertionResult escape1Built() {
    if (std::filesystem::exists(escape1Binary())) return testing::AssertionSuccess();
    return testing::AssertionFailure() << escape1Binary()
                                       << " is missing: build the escape1 target too, or set ESCAPE1_BINARY";
}
