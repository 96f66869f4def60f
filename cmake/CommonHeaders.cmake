# The headers nearly every source includes: the standard ones, glm, and the engine's core
# (engine.h brings objects, components, transforms, events, scenes, time and Random). Targets
# precompile them once per build instead of parsing them once per file. Heavy library headers
# (JSON, Bullet, Detour, SDL) stay out: few files use them.
cmake_path(SET skirmish_core_dir NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../src/platform/core")
set(SKIRMISH_COMMON_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <random> <set>
  <sstream> <string> <string_view> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  ${skirmish_core_dir}/engine.h ${skirmish_core_dir}/log.h ${skirmish_core_dir}/color.h)
