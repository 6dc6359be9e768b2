// A system library opened when a run first needs it rather than with the program, its functions
// found by name: a library that a run never needs (libcurl without an ad server) costs its start
// nothing, and one it needs later (the mixer) loads beside the first frame instead of before it.
#pragma once

#include <mutex>
#include <string>

namespace eng {

// One opening of a library and the search for its functions. A library that opened and had every
// function asked for stays open for the rest of the run; any other is closed again.
class SharedLibrary {
public:
    // Opens `file`, which `user` ("the HTTP client") needs: the messages name both.
    SharedLibrary(const char* file, const char* user);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points `out` at the function `name`, or at nothing when the library lacks it.
    template <typename Function>
    void find(const char* name, Function& out) {
        out = reinterpret_cast<Function>(symbol(name));
    }
    // True when the library opened and had every function found so far; else false with `error`
    // naming the file (and the first function it lacks).
    bool complete(std::string& error);

private:
    void* symbol(const char* name);

    std::string file_, user_;
    void* handle_ = nullptr;
    std::string openError_, missing_;
    bool kept_ = false;
};

// Opens `file` for `user` and fills `out`, a struct of function pointers, with `findAll(library, out)`;
// `out` is left alone unless every function was found, else `error` says why.
template <typename Functions, typename FindAll>
bool loadFunctions(const char* file, const char* user, Functions& out, std::string& error, FindAll findAll) {
    SharedLibrary library(file, user);
    Functions found{};
    findAll(library, found);
    if (!library.complete(error)) return false;
    out = found;
    return true;
}

// A library's functions (a struct of pointers filled by `load`), loaded at the first get() on any
// thread and kept; get() is null with `error` set when the library cannot be loaded, every time.
template <typename Functions>
class LoadedOnFirstUse {
public:
    using Loader = bool (*)(const char* file, Functions& out, std::string& error);
    LoadedOnFirstUse(const char* file, Loader load) : file_(file), load_(load) {}

    const Functions* get(std::string& error) {
        std::call_once(once_, [this] { loaded_ = load_(file_, functions_, problem_); });
        if (!loaded_) error = problem_;
        return loaded_ ? &functions_ : nullptr;
    }

private:
    const char* file_;
    Loader load_;
    std::once_flag once_;
    Functions functions_{};
    bool loaded_ = false;
    std::string problem_;
};

}  // namespace eng
