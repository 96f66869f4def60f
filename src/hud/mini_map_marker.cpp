#include "hud/mini_map_marker.h"

#include "platform/core/engine.h"

namespace skirmish {
namespace {

struct MarkerCount {
    explicit MarkerCount(engine::Engine&) {}
    std::uint64_t made = 0;
};

}  // namespace

void MiniMapMarker::Awake() {
    ++engine().Facility<MarkerCount>().made;
}

std::uint64_t MiniMapMarker::made() {
    return engine::Engine::Current().Facility<MarkerCount>().made;
}

}  // namespace skirmish
