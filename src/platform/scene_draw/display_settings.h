#pragma once

namespace skirmish::engine {

class Engine;

// How the game's window should be shown, one per engine: game code (the settings) writes what
// the player chose, and the window loop makes the window follow at its next frame. Headless runs
// have no window and nothing reads it.
struct DisplaySettings {
    explicit DisplaySettings(Engine&) {}

    // The current engine's.
    static DisplaySettings& Current();

    bool fullscreen = false;  // the desktop's whole screen, at its own resolution
    bool vsync = true;        // frames wait for the screen's refresh: no tearing
};

}  // namespace skirmish::engine
