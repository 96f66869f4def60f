/*
 * Answers the static screen calls from the ScreenState that the current engine holds as a
 * facility; the engine is looked up on each call, so nothing is kept here between calls.
 */
#include "platform/core/screen.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace skirmish::engine {

namespace {

ScreenState& Current() {
    return Engine::Current().Facility<ScreenState>();
}

}  // namespace

int Screen::width() {
    return Current().width;
}

int Screen::height() {
    return Current().height;
}

glm::vec2 Screen::size() {
    const ScreenState& screen = Current();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

void Screen::SetResolution(int width, int height) {
    ScreenState& screen = Current();
    screen.width = std::max(width, 1);
    screen.height = std::max(height, 1);
}

}  // namespace skirmish::engine
