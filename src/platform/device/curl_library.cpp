/*
 * Opens libcurl at run time and fills a table of function pointers through which callers reach it.
 * Get runs the load once for the process; later calls either return that same table or throw again
 * with the message kept from the failure, without a second attempt.
 */
#include "platform/device/curl_library.h"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>

namespace skirmish::engine {
namespace {

// The shared object's name carries libcurl's ABI version: 4 since 2006.
constexpr const char* kSoname = "libcurl.so.4";

// The cast takes its type from the table's field, so nothing checks that the field's signature
// fits the named function: the two must be kept in step by hand.
template <typename Function>
void Bind(void* library, const char* name, Function& into) {
    void* symbol = dlsym(library, name);
    if (!symbol) {
        throw std::runtime_error(std::string(kSoname) + " has no " + name);
    }
    into = reinterpret_cast<Function>(symbol);
}

CurlLibrary Load() {
    void* library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        throw std::runtime_error(std::string("could not load ") + kSoname + ": " +
                                 (why ? why : "unknown reason"));
    }
    // Kept open for the rest of the run: transfers and their resolver threads live in it.
    CurlLibrary curl{};
    Bind(library, "curl_global_init", curl.global_init);
    Bind(library, "curl_easy_strerror", curl.easy_strerror);
    Bind(library, "curl_easy_init", curl.easy_init);
    Bind(library, "curl_easy_setopt", curl.easy_setopt);
    Bind(library, "curl_easy_getinfo", curl.easy_getinfo);
    Bind(library, "curl_easy_cleanup", curl.easy_cleanup);
    Bind(library, "curl_multi_init", curl.multi_init);
    Bind(library, "curl_multi_add_handle", curl.multi_add_handle);
    Bind(library, "curl_multi_remove_handle", curl.multi_remove_handle);
    Bind(library, "curl_multi_perform", curl.multi_perform);
    Bind(library, "curl_multi_info_read", curl.multi_info_read);
    Bind(library, "curl_multi_cleanup", curl.multi_cleanup);
    // This runs inside Get's call_once, so one thread starts libcurl while others that ask
    // meanwhile wait.
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        throw std::runtime_error("libcurl would not start (curl_global_init failed)");
    }
    return curl;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    static std::once_flag once;
    static CurlLibrary library{};
    static std::string failure;
    std::call_once(once, [] {
        // The exception must not leave the lambda: call_once would then count the attempt as not
        // done and the next Get would load again.
        try {
            library = Load();
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    if (!failure.empty()) {
        throw std::runtime_error(failure);
    }
    return library;
}

}  // namespace skirmish::engine
