// A library opened on first use: its functions found by name, its faults named, and the loading
// done once for every caller.
#include "engine/shared_library/shared_library.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using eng::LoadedOnFirstUse;
using eng::SharedLibrary;

// Looks up functions in the system's maths library, and in a file and under names that do not
// exist, to check both the working and the failing paths. A SharedLibrary collects lookups through
// find(), and complete() then gives one verdict with an error text. LoadedOnFirstUse puts a loader
// function behind get(), and the tests count the loader's runs in a shared counter that each of
// them resets first.
struct Maths {
    double (*cos)(double);
};

TEST(SharedLibrary, ALibraryWithEveryFunctionAskedForIsKeptAndItsFunctionsWork) {
    Maths maths{};
    std::string error;
    {
        // The inner scope destroys the loader before the function is called, so the pointer works
        // only if a completed library stays open.
        SharedLibrary library("libm.so.6", "the test");
        library.find("cos", maths.cos);
        ASSERT_TRUE(library.complete(error)) << error;
    }
    ASSERT_NE(maths.cos, nullptr);
    EXPECT_DOUBLE_EQ(maths.cos(0), 1.0) << "still open once the loader is gone";
}

struct Fault {
    const char* file;
    const char* function;
    std::vector<const char*> named;  // each in the message
};

TEST(SharedLibrary, AFaultNamesTheFileWhatNeedsItAndTheMissingFunction) {
    // A missing file must be named along with what needs it; once the file opens, the missing
    // function must be named too.
    const Fault faults[] = {
        {"libescape1-no-such-library.so.1", "cos", {"libescape1-no-such-library.so.1", "the test"}},
        {"libm.so.6", "escape1_no_such_function", {"libm.so.6", "escape1_no_such_function", "the test"}},
    };
    for (const Fault& fault : faults) {
        SharedLibrary library(fault.file, "the test");
        double (*function)(double) = nullptr;
        library.find(fault.function, function);
        std::string error;
        EXPECT_FALSE(library.complete(error)) << fault.file;
        // A failed lookup leaves the pointer null.
        EXPECT_EQ(function, nullptr);
        for (const char* word : fault.named) EXPECT_NE(error.find(word), std::string::npos) << error;
    }
}

TEST(SharedLibrary, TheFirstMissingFunctionIsTheOneNamed) {
    SharedLibrary library("libm.so.6", "the test");
    Maths maths{};
    double (*missing)(double) = nullptr;
    library.find("escape1_first_missing", missing);
    // A lookup that succeeds between two failures must not clear the first one.
    library.find("cos", maths.cos);
    library.find("escape1_second_missing", missing);
    std::string error;
    EXPECT_FALSE(library.complete(error));
    EXPECT_NE(error.find("escape1_first_missing"), std::string::npos) << error;
    EXPECT_EQ(error.find("escape1_second_missing"), std::string::npos) << error;
}

// Atomic because the loader may run on any of the asking threads.
std::atomic<int> loads{0};

// Counts the attempt before opening anything, so failed loads are counted as well.
bool loadMaths(const char* file, Maths& out, std::string& error) {
    ++loads;
    SharedLibrary library(file, "the test");
    library.find("cos", out.cos);
    return library.complete(error);
}

TEST(LoadedOnFirstUse, ThreadsAskingAtOnceShareOneLoading) {
    loads = 0;
    LoadedOnFirstUse<Maths> maths("libm.so.6", loadMaths);
    EXPECT_EQ(loads, 0) << "nothing is loaded before it is asked for";
    std::vector<std::thread> askers;
    std::atomic<int> found{0};
    for (int i = 0; i < 8; ++i)
        askers.emplace_back([&] {
            std::string error;
            // The null check comes first, so a failed load lowers the count instead of crashing
            // the thread.
            if (const Maths* m = maths.get(error); m && m->cos(0) == 1.0) ++found;
        });
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(found, 8);
    EXPECT_EQ(loads, 1);
}

TEST(LoadedOnFirstUse, ALibraryThatCannotBeLoadedIsToldToEveryCaller) {
    loads = 0;
    LoadedOnFirstUse<Maths> maths("libescape1-no-such-library.so.1", loadMaths);
    for (int call = 0; call < 2; ++call) {
        // The string is new in each round, so the second call must fill it again although the
        // loader does not run again.
        std::string error;
        EXPECT_EQ(maths.get(error), nullptr);
        EXPECT_NE(error.find("libescape1-no-such-library.so.1"), std::string::npos) << "call " << call << ": " << error;
    }
    EXPECT_EQ(loads, 1) << "tried once";
}

}  // namespace
