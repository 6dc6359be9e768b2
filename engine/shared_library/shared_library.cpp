/*
 * Opens a library with dlopen and remembers the first thing that goes wrong, so that callers can
 * look up all their functions and check once, with complete().
 */
#include "engine/shared_library/shared_library.h"

#include <dlfcn.h>

namespace eng {

SharedLibrary::SharedLibrary(const char* file, const char* user) : file_(file), user_(user) {
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = dlerror();
    openError_ = "cannot load " + file_ + ", which " + user_ + " needs: " + (why ? why : "unknown error");
}

SharedLibrary::~SharedLibrary() {
    if (handle_ && !kept_) dlclose(handle_);
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found && missing_.empty()) missing_ = name;
    return found;
}

bool SharedLibrary::complete(std::string& error) {
    if (!handle_) {
        error = openError_;
        return false;
    }
    if (!missing_.empty()) {
        error = file_ + " has no " + missing_ + ": not the library " + user_ + " needs, or too old a one";
        return false;
    }
    // From here the destructor leaves the handle open: the function pointers handed out point into
    // the library and must outlive this object.
    kept_ = true;
    return true;
}

}  // namespace eng
