#include "platform/render/graphics_memory.h"

#include <cstring>
#include <string_view>

#include <SDL2/SDL.h>

#include "platform/render/gl.h"

namespace skirmish::engine {
namespace {

// Tokens of the two extensions, which the core headers do not carry.
constexpr GLenum kDedicatedVideoMemoryNvx = 0x9047;  // kilobytes
constexpr int kRendererVideoMemoryMesa = 0x8187;     // megabytes

bool HasGlExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension && name == extension) {
            return true;
        }
    }
    return false;
}

std::optional<int> FromNvx() {
    if (!HasGlExtension("GL_NVX_gpu_memory_info")) {
        return std::nullopt;
    }
    GLint kilobytes = 0;
    glGetIntegerv(kDedicatedVideoMemoryNvx, &kilobytes);
    glGetError();  // a driver that lists the extension yet refuses the token leaves an error
    return kilobytes > 0 ? std::optional<int>(kilobytes / 1024) : std::nullopt;
}

// GLX's query exists only where SDL made a GLX context (not an EGL one, which SDL also uses on
// X11 for GL ES): an entry point asked for by name may be a stub, so the extension must be
// listed by the context's own display before it is called.
std::optional<int> FromGlxMesa() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) {
        return std::nullopt;
    }
    using CurrentDisplay = void* (*)();
    using Extensions = const char* (*)(void* display, int screen);
    using Query = int (*)(int attribute, unsigned int* value);
    auto currentDisplay =
        reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto extensions =
        reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    void* display = currentDisplay ? currentDisplay() : nullptr;
    const char* list = display && extensions ? extensions(display, 0) : nullptr;
    if (!list || !std::strstr(list, "GLX_MESA_query_renderer")) {
        return std::nullopt;
    }
    auto query =
        reinterpret_cast<Query>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
    unsigned int megabytes = 0;
    if (!query || !query(kRendererVideoMemoryMesa, &megabytes) || megabytes == 0) {
        return std::nullopt;
    }
    return static_cast<int>(megabytes);
}

}  // namespace

std::optional<int> QueryGraphicsMemoryMegabytes() {
    if (std::optional<int> nvx = FromNvx()) {
        return nvx;
    }
    return FromGlxMesa();
}

}  // namespace skirmish::engine
