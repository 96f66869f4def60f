// A map file, loaded and built into a scene with its navigation mesh and playability checks.
// Only DataError may leave either step.
#include <glm/glm.hpp>

#include "data/data_error.h"
#include "data/map_builder.h"
#include "data/map_definition.h"
#include "fuzz_support.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace {

// Maps up to this span are built; larger ones (up to the loader's 20 km) are only loaded, since
// a build of millions of cells takes seconds under the sanitizers and finds nothing new. The
// size guard of the build is covered by the unit tests.
constexpr float kBuiltSpan = 120.0f;

bool SmallEnoughToBuild(const skirmish::data::MapDefinition& map) {
    glm::vec3 lo(1e30f);
    glm::vec3 hi(-1e30f);
    for (const auto& box : map.boxes) {
        const float reach = glm::length(box.size) * 0.5f;
        lo = glm::min(lo, box.position - reach);
        hi = glm::max(hi, box.position + reach);
    }
    return hi.x - lo.x <= kBuiltSpan && hi.z - lo.z <= kBuiltSpan;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skirmish;
    fuzz::QuietLog();
    const std::filesystem::path file = fuzz::InputFile("map.json", data, size);
    try {
        const data::MapDefinition map = data::LoadMapFile(file);
        if (SmallEnoughToBuild(map)) {
            engine::Engine engine;
            engine::Scene& scene = engine.CreateLiveScene("fuzz");
            data::BuildMap(scene, map);
        }
    } catch (const data::DataError&) {
    }
    return 0;
}
