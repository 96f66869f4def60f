/*
 * Runs a web GET through libcurl's multi interface, so the calling thread does not wait for the
 * answer. Start sets up an easy handle and queues it, repeated calls to Poll move it on, and the
 * Poll that sees it end copies the outcome before Finish releases the handle. A non-null easy_ is
 * what marks a probe as in flight, so Start works again only after that release.
 */
#include "platform/device/web_probe.h"

#include <stdexcept>

#include "platform/device/curl_library.h"

namespace skirmish::engine {
namespace {

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}
CURL* Easy(void* handle) {
    return static_cast<CURL*>(handle);
}

// The answer's body is not read: the probe only asks whether and how fast one arrives.
size_t DiscardBody(char*, size_t size, size_t count, void*) {
    // Reporting fewer bytes than were handed over would make libcurl abort the transfer with a
    // write error.
    return size * count;
}

}  // namespace

WebProbe::WebProbe() : curl_(&CurlLibrary::Get()) {
    multi_ = curl_->multi_init();
    if (!multi_) {
        throw std::runtime_error("libcurl would not make a transfer queue (curl_multi_init)");
    }
}

WebProbe::~WebProbe() {
    // The easy handle has to leave the multi handle before the multi handle is cleaned up.
    Finish();
    curl_->multi_cleanup(Multi(multi_));
}

bool WebProbe::Start(const std::string& url, double timeoutSeconds, std::string& error) {
    if (easy_) {
        error = "a probe is already in flight";
        return false;
    }
    CURL* easy = curl_->easy_init();
    if (!easy) {
        error = "libcurl would not make a transfer (curl_easy_init)";
        return false;
    }
    const long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0);
    errorBuffer_[0] = '\0';
    CURLcode set = curl_->easy_setopt(easy, CURLOPT_URL, url.c_str());
    if (set == CURLE_OK) {
        set = curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    }
    // easy_ is not set yet, so Finish would not free this handle; the failing exits from here on
    // clean it up themselves.
    if (set != CURLE_OK) {
        error = std::string("libcurl refuses the address: ") + curl_->easy_strerror(set);
        curl_->easy_cleanup(easy);
        return false;
    }
    curl_->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // A redirect is itself the answer: a 302 is below 400, so it ends as ok with no second
    // request.
    curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // libcurl reads 0 as no time limit, so a timeout that comes out at 0 or less becomes 1 ms:
    // 0.0004 s is 0.4 ms, cut to 0, then raised to 1.
    curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
    // The game's thread must never be interrupted by a signal for a lookup's timeout.
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_->easy_setopt(easy, CURLOPT_USERAGENT, "skirmish-probe/1");
    if (curl_->multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        error = "libcurl would not queue the transfer";
        curl_->easy_cleanup(easy);
        return false;
    }
    easy_ = easy;
    return true;
}

std::optional<WebProbe::Result> WebProbe::Poll() {
    if (!easy_) {
        return std::nullopt;
    }
    int running = 0;
    curl_->multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_->multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE || message->easy_handle != easy_) {
            continue;
        }
        Result result;
        curl_off_t micros = 0;
        curl_->easy_getinfo(Easy(easy_), CURLINFO_TOTAL_TIME_T, &micros);
        result.seconds = static_cast<double>(micros) / 1e6;
        curl_->easy_getinfo(Easy(easy_), CURLINFO_RESPONSE_CODE, &result.status);
        const CURLcode code = message->data.result;
        if (code != CURLE_OK) {
            // The buffer was emptied in Start, so text in it belongs to this transfer; when
            // libcurl left none, the code's general description is used.
            result.error = errorBuffer_[0] ? errorBuffer_ : curl_->easy_strerror(code);
        } else if (result.status >= 400) {
            result.error = "the server answered with status " + std::to_string(result.status);
        } else {
            result.ok = true;
        }
        // The message and the handle's figures do not outlive the handle's removal, so this comes
        // after everything has been copied into the result.
        Finish();
        return result;
    }
    return std::nullopt;
}

void WebProbe::Finish() {
    if (!easy_) {
        return;
    }
    // A lookup still running on libcurl's resolver thread is left to end there; this returns
    // at once.
    curl_->multi_remove_handle(Multi(multi_), Easy(easy_));
    curl_->easy_cleanup(Easy(easy_));
    easy_ = nullptr;
}

}  // namespace skirmish::engine
