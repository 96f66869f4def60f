#pragma once

#include <memory>

#include "platform/ads/ad_service.h"

namespace skirmish::engine {

class Engine;

// The ads service of one engine (a facility): none until the app installs one. A headless
// match installs none, so it never loads or shows an ad; the window installs the desktop's
// local network.
class AdPlatform {
public:
    explicit AdPlatform(Engine& /*owner*/) {}

    void Install(std::shared_ptr<AdService> service) { service_ = std::move(service); }
    AdService* service() const { return service_.get(); }

private:
    std::shared_ptr<AdService> service_;
};

}  // namespace skirmish::engine
