#pragma once

#include <memory>
#include <string>

namespace skirmish::engine {

class Engine;

// Opens an address in the desktop's browser (a phone's store app on a port). The game reaches
// it only through the house ads' store page, which checks the address first; tests put a
// recording opener in its place, so nothing they do leaves the process.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the system.
    virtual bool Open(const std::string& url) = 0;
};

// SDL's URL opening (the desktop's default browser).
class SdlUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

// The opener of one engine (a facility): SDL's until another is installed.
class UrlOpening {
public:
    explicit UrlOpening(Engine& /*owner*/) : opener_(std::make_shared<SdlUrlOpener>()) {}
    void Install(std::shared_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
    UrlOpener& opener() const { return *opener_; }

private:
    std::shared_ptr<UrlOpener> opener_;
};

}  // namespace skirmish::engine
