#include "windowed_game.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "app/command_line.h"
#include "platform/core/engine.h"
#include "platform/input/sdl_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/render/window_loop.h"
#include "scenes/map_view.h"

namespace skirmish {

int RunWindowedGame(const CommandLine& options) {
    engine::WindowOptions windowOptions;
    windowOptions.size = {options.width, options.height};
    windowOptions.offscreen = options.screenshot.has_value();
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "skirmish: %s\n", error.c_str());
        return 1;
    }
    try {
        engine::Renderer renderer(*window);
        engine::Engine engine(engine::EngineConfig{options.seed});
        auto input = std::make_shared<engine::SdlInputSource>();
        engine::TouchInput::AddSource(input);

        // Until the match scene is wired the window shows map 0 from the first team's spawn.
        BuildMapView(engine.CreateLiveScene("Map view"), 0);

        engine::WindowLoopOptions loop;
        if (options.screenshot) {
            loop.screenshot = *options.screenshot;
            loop.frames = options.frames;
        }
        const engine::WindowLoopResult result =
            engine::RunWindowLoop(engine, *window, renderer, *input, loop);
        if (!result.ok) {
            std::fprintf(stderr, "skirmish: %s\n", result.error.c_str());
            return 1;
        }
        if (options.screenshot) {
            std::printf("screenshot: %s (%dx%d, %lld frames, %d draw calls, %.2f ms a frame)\n",
                        options.screenshot->c_str(), options.width, options.height, result.frames,
                        result.drawCalls, result.medianFrameMilliseconds);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skirmish: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace skirmish
