#include "windowed_game.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "app/command_line.h"
#include "hud/escape_pauses.h"
#include "hud/ui_manager.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "platform/core/asset_failures.h"
#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/core/game_object.h"
#include "platform/input/sdl_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/render/window_loop.h"
#include "scenes/match_scene.h"
#include "scenes/match_templates.h"

namespace skirmish {

namespace {

constexpr int kScreenshotFrames = 30;  // when --frames is not given

// The match the window opens into: the mode and map from the command line (team deathmatch on
// map 0 until the menus come), through the roster screen as a player coming from the menus.
void StartMatch(const CommandLine& options) {
    AppController::ResetToDefaults();
    const int map = options.map.value_or(0);
    AppController::SelectedMode = options.mode.value_or(GameModeType::TDM);
    AppController::SelectedEnvironment = map;
    AppController::_gamePlayScene = MatchSceneNumber(map);
    MatchSceneAssets assets = ShippedMatchAssets();
    assets.autopilot = options.autopilot;  // otherwise the person at the keyboard plays
    // Keys and the mouse play here: no thumb sticks on screen, key hints on the HUD's buttons.
    assets.hudPresentation = HudPresentation::Desktop;
    RegisterMatchScenes(engine::Engine::Current(), std::move(assets));
    engine::Engine::Current().LoadSceneAsync(AppController::_gamePlayLoadingScene);
    engine::GameObject* keys = engine::Engine::Current().CreateObject("DesktopKeys");
    keys->AddComponent<EscapePauses>();
    engine::DontDestroyOnLoad(keys);
}

}  // namespace

int RunWindowedGame(const CommandLine& options) {
    if (options.map && *options.map >= AvailableMapCount()) {
        std::fprintf(stderr, "skirmish: --map %d: there is no such map (maps 0 to %d ship)\n",
                     *options.map, AvailableMapCount() - 1);
        return 2;
    }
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

        StartMatch(options);

        engine::WindowLoopOptions loop;
        // Leaving the window pauses a running match, as a phone pauses when a call comes in.
        loop.focusChanged = [](bool focused) {
            if (!focused && GameManager::gameStart() && UiManager::instance().get()) {
                UiManager::instance()->Pause();
            }
        };
        if (options.screenshot) {
            loop.screenshot = *options.screenshot;
            loop.frames = options.frames.value_or(kScreenshotFrames);
        }
        const engine::WindowLoopResult result =
            engine::RunWindowLoop(engine, *window, renderer, *input, loop);
        if (!result.ok) {
            std::fprintf(stderr, "skirmish: %s\n", result.error.c_str());
            // A data asset that failed to load is refused like a bad option: the run was asked
            // for something it cannot have.
            return engine.Facility<engine::AssetFailures>().first() ? 2 : 1;
        }
        if (options.screenshot) {
            std::printf("screenshot: %s (%dx%d, %lld frames, %d draw calls, %.2f ms a frame)\n",
                        options.screenshot->c_str(), options.width, options.height, result.frames,
                        result.drawCalls, result.medianFrameMilliseconds);
            // In the headless summary's words: a headless match of the same seed stopped after
            // as many frames must print the same line, drawing and sound notwithstanding.
            const engine::EventTrace& trace = engine.Facility<engine::EventTrace>();
            std::printf("Event trace: %zu entries, hash %s\n", trace.size(),
                        trace.HashText().c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skirmish: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace skirmish
