#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace skirmish::engine {

class Engine;
class Renderer;
class SdlInputSource;
class Window;

struct WindowLoopOptions {
    // Screenshot mode: run `frames` frames of the engine's fixed headless length, then write
    // the last one here and stop. Otherwise frames follow the real clock until the window closes
    // (or a stop signal comes). A screenshot run that a signal, a closed window or a broken asset
    // ends early fails (WindowLoopResult::ok), and no picture is written.
    std::optional<std::filesystem::path> screenshot;
    int frames = 30;
    // Screenshot mode draws only the last this many frames: the ones before change nothing in
    // the picture, and skipping them lets a screenshot minutes into a match take seconds. The
    // frame-time median is taken over the drawn ones.
    int drawnFrames = 120;
    // A window frame comes no sooner than this after the one before (0: as fast as the machine
    // goes). A swap that waits for the display keeps to its refresh anyway; one that does not
    // (vertical sync off, a driver that ignores it, a virtual display) would otherwise spin a
    // core on thousands of frames a second no screen shows. Screenshot runs are not held back.
    int maxFramesPerSecond = 300;
    // Called when the window gains (true) or loses (false) the keyboard focus: a match pauses.
    std::function<void(bool focused)> focusChanged;
    // Called before each frame's events are read, with the frame's number (from 1): a replayed
    // script pushes its events here. False, with the reason, stops the loop as a failure.
    std::function<bool(long long frame, std::string& error)> beforeFrame;
};

struct WindowLoopResult {
    bool ok = true;
    std::string error;  // why not
    long long frames = 0;
    double medianFrameMilliseconds = 0.0;  // Tick + render + present, over the drawn frames
    int drawCalls = 0;                     // in the last frame
};

// Drives an engine in a window: SDL events to `input` (and the window's own: close, resize,
// focus), one engine frame each turn with the renderer hooked into its render step, and the
// picture presented. The cursor is locked and hidden while TouchInput's lock state asks for it.
WindowLoopResult RunWindowLoop(Engine& engine, Window& window, Renderer& renderer,
                               SdlInputSource& input, const WindowLoopOptions& options);

}  // namespace skirmish::engine
