#pragma once

#include <string>

#include <curl/curl.h>

namespace skirmish::engine {

// libcurl, opened the first time something asks the web for an answer. Only the window's
// connection indicator does; a headless match never maps libcurl and the TLS and name-lookup
// libraries it pulls in, which were a tenth of its resident memory and some of its start-up.
struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    const char* (*easy_strerror)(CURLcode code);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
    void (*easy_cleanup)(CURL* easy);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* queued);
    CURLMcode (*multi_cleanup)(CURLM* multi);

    // The library, loaded and started once (curl_global_init); throws std::runtime_error naming
    // the file or the function that is missing, or the start that failed, every time it is
    // asked after a failure.
    static const CurlLibrary& Get();
};

}  // namespace skirmish::engine
