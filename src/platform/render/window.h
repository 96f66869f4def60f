#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace skirmish::engine {

struct WindowOptions {
    std::string title = "Skirmish";
    glm::ivec2 size{1280, 720};
    // No window on screen: SDL's offscreen driver with Mesa's software GL, for screenshots and
    // tests on machines without a display.
    bool offscreen = false;
    bool vsync = true;
    bool fullscreen = false;  // ignored offscreen: a screenshot keeps its size
};

// The SDL window and its GL context: OpenGL 3.3 core where the driver offers it, else OpenGL
// ES 3.0 (the shaders are written for both). One per process.
class Window {
public:
    // Null, with SDL's reason in `error`, when no window or context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels of the GL drawable (may differ from the window's size on high-density screens).
    glm::ivec2 drawableSize() const;
    bool es() const { return es_; }
    const std::string& glVersion() const { return version_; }
    void Present();
    // Mouse capture for first-person look: hidden, held in the window, relative motion.
    void SetRelativeMouse(bool relative);
    // The desktop's whole screen at its own resolution (a borderless window over it), or the
    // window as it was. False, with a warning naming SDL's reason, when the system refuses.
    bool SetFullscreen(bool fullscreen);
    // Presenting waits for the screen's refresh (adaptive where the driver has it). False, with
    // a warning, when the driver cannot.
    bool SetVsync(bool vsync);
    bool fullscreen() const { return fullscreen_; }
    bool vsync() const { return vsync_; }
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool es_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    std::string version_;
};

}  // namespace skirmish::engine
