#include "engine/net_curl/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace eng::curl {

namespace {

template <typename Function>
bool find(void* handle, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(dlsym(handle, name));
    if (!out && missing.empty()) missing = name;
    return out != nullptr;
}

}  // namespace

bool load(const char* file, Library& out, std::string& error) {
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot load ") + file + ", which the HTTP client needs: " + (why ? why : "unknown error");
        return false;
    }
    Library lib{};
    std::string missing;
    find(handle, "curl_global_init", lib.global_init, missing);
    find(handle, "curl_easy_init", lib.easy_init, missing);
    find(handle, "curl_easy_setopt", lib.easy_setopt, missing);
    find(handle, "curl_easy_getinfo", lib.easy_getinfo, missing);
    find(handle, "curl_easy_cleanup", lib.easy_cleanup, missing);
    find(handle, "curl_easy_strerror", lib.easy_strerror, missing);
    find(handle, "curl_multi_init", lib.multi_init, missing);
    find(handle, "curl_multi_add_handle", lib.multi_add_handle, missing);
    find(handle, "curl_multi_remove_handle", lib.multi_remove_handle, missing);
    find(handle, "curl_multi_perform", lib.multi_perform, missing);
    find(handle, "curl_multi_poll", lib.multi_poll, missing);
    find(handle, "curl_multi_info_read", lib.multi_info_read, missing);
    find(handle, "curl_multi_wakeup", lib.multi_wakeup, missing);
    find(handle, "curl_multi_cleanup", lib.multi_cleanup, missing);
    find(handle, "curl_multi_strerror", lib.multi_strerror, missing);
    if (!missing.empty()) {
        error = std::string(file) + " has no " + missing + ": too old a libcurl for the HTTP client";
        dlclose(handle);
        return false;
    }
    out = lib;  // the library stays open for the rest of the run
    return true;
}

const Library* library(std::string& error) {
    static std::once_flag once;
    static Library lib{};
    static bool loaded = false;
    static std::string problem;
    std::call_once(once, [] { loaded = load(kLibraryFile, lib, problem); });
    if (!loaded) error = problem;
    return loaded ? &lib : nullptr;
}

}  // namespace eng::curl
