// libcurl, loaded at the first request rather than with the program: it brings its TLS, Kerberos,
// LDAP and SSH libraries, which a game without an ad server never needs.
#pragma once

#include <curl/curl.h>

#include <string>

namespace eng::curl {

// The functions of libcurl the HTTP client calls.
struct Library {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
    void (*easy_cleanup)(CURL* easy);
    const char* (*easy_strerror)(CURLcode code);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd extra[], unsigned count, int timeoutMs, int* ready);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
    CURLMcode (*multi_wakeup)(CURLM* multi);
    CURLMcode (*multi_cleanup)(CURLM* multi);
    const char* (*multi_strerror)(CURLMcode code);
};

// The system's libcurl.
inline constexpr const char* kLibraryFile = "libcurl.so.4";

// Opens the shared library `file` and finds every function; false with `error` naming the file (and
// the missing function) when it cannot.
bool load(const char* file, Library& out, std::string& error);

// libcurl, loaded at the first call (on any thread) and kept; null with `error` set when it cannot be.
const Library* library(std::string& error);

}  // namespace eng::curl
