/*
 * Opens an SDL window with a GL context and wraps presenting, mouse capture, fullscreen and
 * vertical sync. Open does all the setup and returns either a window with a working context or
 * null, so the other methods use window_ without checking it. The fullscreen and vsync flags
 * change only after SDL has accepted the request.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include "platform/core/log.h"
#include "platform/render/gl.h"

namespace skirmish::engine {

namespace {

// SDL reads these attributes when the window is created, so they must be set before
// SDL_CreateWindow. The reset clears whatever an earlier attempt asked for.
void AskFor(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (options.offscreen) {
        // SDL picks its video driver during initialisation, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return nullptr;
    }
    // From here on, each return of null runs the destructor, which balances the SDL_InitSubSystem
    // above. The constructor is private, so std::make_unique cannot be used.
    std::unique_ptr<Window> window(new Window);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    // Desktop GL 3.3 first, then ES 3.0, with a new window for each try because the attributes are
    // fixed at creation. If only the second try succeeds, `error` still holds the first one's
    // message, so callers must judge by the pointer.
    for (bool es : {false, true}) {
        AskFor(es);
        window->window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.size.x, options.size.y, flags);
        if (!window->window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_) {
            window->es_ = es;
            break;
        }
        error = std::string("no OpenGL 3.3 core or ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window->window_);
        // Cleared so that the destructor does not destroy the same window again if the next try
        // fails.
        window->window_ = nullptr;
    }
    if (!window->context_) {
        return nullptr;
    }
    // An offscreen window has no screen to wait for.
    if (options.offscreen) {
        SDL_GL_SetSwapInterval(0);
    } else {
        // The swap interval applies to the current context, so this must follow its creation. A
        // refusal here only logs a warning; the window still opens.
        window->SetVsync(options.vsync);
        if (options.fullscreen) {
            window->SetFullscreen(true);
        }
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which std::string cannot take, hence the "?".
    window->version_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    Log::Info("window: " + std::to_string(options.size.x) + "x" + std::to_string(options.size.y) +
              " with " + window->version_);
    return window;
}

// The context goes before the window it was made for. Either may be null after a failed Open.
Window::~Window() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

void Window::SetRelativeMouse(bool relative) {
    SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
}

// On failure fullscreen_ keeps its old value, so fullscreen() goes on reporting the last mode that
// SDL accepted.
bool Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: cannot go ") + (fullscreen ? "fullscreen" : "windowed") +
                     ": " + SDL_GetError());
        return false;
    }
    fullscreen_ = fullscreen;
    Log::Info(std::string("window: ") + (fullscreen ? "fullscreen" : "windowed"));
    return true;
}

// Turning sync on tries interval -1, then 1, and succeeds if either is accepted; a warning
// therefore carries the reason from the last try.
bool Window::SetVsync(bool vsync) {
    // Adaptive sync first: a late frame tears once instead of waiting a whole refresh.
    const bool ok = vsync ? (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0)
                          : SDL_GL_SetSwapInterval(0) == 0;
    if (!ok) {
        Log::Warning(std::string("window: cannot turn vertical sync ") + (vsync ? "on" : "off") +
                     ": " + SDL_GetError());
        return false;
    }
    vsync_ = vsync;
    return true;
}

}  // namespace skirmish::engine
