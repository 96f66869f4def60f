#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace skirmish::engine {

class Engine;
class FontAtlas;
class Window;

// What the last frame cost: the figures a frame-time benchmark reports next to its time.
struct RenderStats {
    int drawCalls = 0;
    int cameras = 0;
    int meshInstances = 0;
    int worldQuads = 0;
    int screenQuads = 0;
};

// Draws an engine's scene through GL: every enabled camera in depth order (its viewport, clear,
// sky, the meshes of the layers in its culling mask, then its world labels, sprites, lines and
// particles), and the screen canvases on top. Reads the scene; never changes it. Game code
// never calls it: the windowed front end hands it to Engine::SetRenderCallback.
class Renderer {
public:
    // Needs the window's GL context current; throws std::runtime_error when the font cannot be
    // loaded or a shader does not build, naming which.
    explicit Renderer(const Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame onto a drawable of `size` pixels.
    void Render(Engine& engine, glm::ivec2 size);
    const RenderStats& stats() const;
    const FontAtlas& font() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The drawable's pixels as RGBA rows, top row first.
std::vector<std::uint8_t> ReadPixels(glm::ivec2 size);
// Writes what was drawn as a PNG; false with the reason in `error`.
bool SaveScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error);

}  // namespace skirmish::engine
