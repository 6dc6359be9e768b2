/*
 * Looks up by name the libcurl functions that the HTTP client calls through a table of pointers,
 * so a libcurl that cannot be loaded becomes the error text of a failed request.
 */
#include "engine/net_curl/curl_library.h"

#include "engine/shared_library/shared_library.h"

namespace eng::curl {

bool load(const char* file, Library& out, std::string& error) {
    return loadFunctions(file, "the HTTP client", out, error, [](SharedLibrary& library, Library& lib) {
        // Only looked up here; the client's initCurlOnce() calls it later, before the first multi
        // handle is made.
        library.find("curl_global_init", lib.global_init);
        library.find("curl_easy_init", lib.easy_init);
        library.find("curl_easy_setopt", lib.easy_setopt);
        library.find("curl_easy_getinfo", lib.easy_getinfo);
        library.find("curl_easy_cleanup", lib.easy_cleanup);
        library.find("curl_easy_strerror", lib.easy_strerror);
        library.find("curl_multi_init", lib.multi_init);
        library.find("curl_multi_add_handle", lib.multi_add_handle);
        library.find("curl_multi_remove_handle", lib.multi_remove_handle);
        library.find("curl_multi_perform", lib.multi_perform);
        library.find("curl_multi_poll", lib.multi_poll);
        library.find("curl_multi_info_read", lib.multi_info_read);
        // Cuts the worker's multi_poll short, so a new or cancelled request need not wait out the
        // idle second.
        library.find("curl_multi_wakeup", lib.multi_wakeup);
        library.find("curl_multi_cleanup", lib.multi_cleanup);
        library.find("curl_multi_strerror", lib.multi_strerror);
    });
}

const Library* library(std::string& error) {
    // Constructed once, even if two threads arrive together.
    static LoadedOnFirstUse<Library> curl(kLibraryFile, load);
    return curl.get(error);
}

}  // namespace eng::curl
