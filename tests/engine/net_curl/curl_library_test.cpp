// libcurl is loaded when the first request needs it; a library that cannot be loaded is named in
// the message, and the system's has every function the client calls.
#include "engine/net_curl/curl_library.h"

#include <gtest/gtest.h>

namespace {

TEST(CurlLibrary, TheSystemsLibraryHasEveryFunction) {
    eng::curl::Library lib{};
    std::string error;
    ASSERT_TRUE(eng::curl::load(eng::curl::kLibraryFile, lib, error)) << error;
    EXPECT_NE(lib.multi_wakeup, nullptr);
    EXPECT_STREQ(lib.easy_strerror(CURLE_OK), "No error");
}

TEST(CurlLibrary, ALibraryThatCannotBeLoadedIsNamed) {
    eng::curl::Library lib{};
    std::string error;
    EXPECT_FALSE(eng::curl::load("libescape1-no-such-curl.so.4", lib, error));
    EXPECT_NE(error.find("libescape1-no-such-curl.so.4"), std::string::npos) << error;
    EXPECT_NE(error.find("HTTP client"), std::string::npos) << error;
}

TEST(CurlLibrary, ALibraryWithoutCurlsFunctionsIsRefused) {
    eng::curl::Library lib{};
    std::string error;
    EXPECT_FALSE(eng::curl::load("libm.so.6", lib, error));
    EXPECT_NE(error.find("curl_global_init"), std::string::npos) << error;
}

}  // namespace
