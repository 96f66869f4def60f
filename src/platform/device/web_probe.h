#pragma once

#include <optional>
#include <string>

namespace skirmish::engine {

struct CurlLibrary;

// One web GET at a time, moved on without ever waiting: Poll() does the transfer's next piece of
// work that is ready (name lookup runs on libcurl's own thread, sockets are non-blocking) and
// returns at once, so a frame that polls costs microseconds whether the far end answers at
// once, late or never. Only plain or encrypted web addresses are fetched: an address read from
// the store must not make the game open files or other protocols.
class WebProbe {
public:
    struct Result {
        bool ok = false;       // an answer came, with a status below 400
        double seconds = 0.0;  // from sending to the end of the answer (or of the failure)
        long status = 0;       // the HTTP status; 0 when no answer came
        std::string error;     // why not ok
    };

    // Loads libcurl on the first probe of the run; throws std::runtime_error saying why when it
    // cannot be loaded or started.
    WebProbe();
    ~WebProbe();
    WebProbe(const WebProbe&) = delete;
    WebProbe& operator=(const WebProbe&) = delete;

    // Sends a GET to `url`, given up after `timeoutSeconds`. False (and nothing sent) while one
    // is in flight, or when libcurl refuses the address; the reason is in `error`.
    bool Start(const std::string& url, double timeoutSeconds, std::string& error);
    // Moves the transfer on; the result once, on the poll that sees it end.
    std::optional<Result> Poll();
    bool inFlight() const { return easy_ != nullptr; }

private:
    void Finish();

    const CurlLibrary* curl_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header so its users need no libcurl
    void* easy_ = nullptr;   // CURL* of the transfer in flight
    char errorBuffer_[256] = {};
};

}  // namespace skirmish::engine
