#pragma once

#include <glm/glm.hpp>

namespace skirmish::engine {

class Engine;

// The size of the surface the game draws to, one per engine. Screen positions (touches, the
// mouse) are in pixels from the bottom-left corner, y up. The window sets the size; headless
// runs and tests keep the default.
struct ScreenState {
    explicit ScreenState(Engine&) {}
    int width = 1280;
    int height = 720;
};

// The current engine's screen, in the spelling game code expects.
class Screen {
public:
    static int width();
    static int height();
    static glm::vec2 size();
    // Sizes below one pixel are raised to one, so nothing divides by zero.
    static void SetResolution(int width, int height);
};

}  // namespace skirmish::engine
