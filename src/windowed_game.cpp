#include "windowed_game.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#include <SDL2/SDL.h>

#include "app/command_line.h"
#include "app/game_mixer.h"
#include "app/level_selection_manager.h"
#include "app/stored_settings.h"
#include "hud/escape_pauses.h"
#include "hud/ui_manager.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "platform/audio/audio_device.h"
#include "platform/core/asset_failures.h"
#include "platform/core/calendar_clock.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/device_status.h"
#include "platform/input/input_script.h"
#include "platform/input/sdl_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/render/graphics_memory.h"
#include "platform/render/input_replay.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/render/window_loop.h"
#include "platform/scene_draw/screen_widgets.h"
#include "scenes/ad_services.h"
#include "scenes/match_scene.h"
#include "scenes/quick_match.h"
#include "scenes/screen_catalogue.h"

namespace skirmish {

namespace {

constexpr int kScreenshotFrames = 30;  // when --frames is not given

// How long a player waits after launch: for the first picture that shows anything, and for
// control of the match (its start countdown over). Logged once each, in seconds of the wall
// clock from the window's opening and in frames.
class LaunchClock {
public:
    explicit LaunchClock(bool screenshot) : screenshot_(screenshot) {}
    void Frame(long long frame, int drawCalls) {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - start_).count();
        // The longest frame on the way (a scene being built) is where a wait hides.
        const double frameSeconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        if (!controlled_ && frameSeconds > longest_) {
            longest_ = frameSeconds;
            longestFrame_ = frame;
        }
        // A screenshot run draws only its last frames: its first picture is no one's wait.
        if (!pictured_ && drawCalls > 0 && !screenshot_) {
            pictured_ = true;
            engine::Log::Info("launch: first picture after " + Seconds(seconds) + " (frame " +
                              std::to_string(frame) + ")");
        }
        if (!controlled_ && GameManager::gameStart()) {
            controlled_ = true;
            engine::Log::Info("launch: control of the match after " + Seconds(seconds) +
                              " (frame " + std::to_string(frame) + "; the longest frame before " +
                              "it, " + std::to_string(longestFrame_) + ", took " +
                              Seconds(longest_) + ")");
        }
    }

private:
    static std::string Seconds(double s) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f s", s);
        return text;
    }
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_ = start_;
    double longest_ = 0.0;
    long long longestFrame_ = 0;
    bool screenshot_ = false;
    bool pictured_ = false;
    bool controlled_ = false;
};

// The last picture's buttons and texts, for a person writing a script and for tests that read
// what the screen says: buttons with their rectangles in window points from the top left (what
// `mouse click` takes), texts as they read.
void PrintScreen(engine::Engine& engine, engine::Window& window) {
    const glm::ivec2 drawable = window.drawableSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(window.handle(), &w, &h);
    if (drawable.x <= 0 || drawable.y <= 0) {
        std::fprintf(stderr, "skirmish: --print-screen: the window has no drawable area\n");
        return;
    }
    const float sx = static_cast<float>(w) / static_cast<float>(drawable.x);
    const float sy = static_cast<float>(h) / static_cast<float>(drawable.y);
    for (const engine::ScreenWidget& b : engine::VisibleButtons(engine, drawable)) {
        std::printf("on screen: button \"%s\" at %.0f,%.0f size %.0fx%.0f\n", b.text.c_str(),
                    b.rect.x * sx, (static_cast<float>(drawable.y) - b.rect.w) * sy,
                    (b.rect.z - b.rect.x) * sx, (b.rect.w - b.rect.y) * sy);
    }
    for (const engine::ScreenWidget& t : engine::VisibleTexts(engine, drawable)) {
        std::printf("on screen: text \"%s\"\n", t.text.c_str());
    }
    // Whose eyes the picture is seen through: the last camera drawn over the whole screen.
    const engine::Camera* view = nullptr;
    for (const engine::Camera* camera : engine::Camera::allCameras()) {
        if (camera->rect.x <= 0.0f && camera->rect.y <= 0.0f && camera->rect.z >= 1.0f &&
            camera->rect.w >= 1.0f) {
            view = camera;
        }
    }
    std::printf("on screen: view through \"%s\"\n",
                view ? view->gameObject().name().c_str() : "no camera");
}

}  // namespace

int RunWindowedGame(const CommandLine& options) {
    if (options.scene && !FindNamedScreen(*options.scene)) {
        std::fprintf(stderr, "skirmish: --scene %s: there is no such screen (choose %s)\n",
                     options.scene->c_str(), NamedScreenList().c_str());
        return 2;
    }
    if (options.map && *options.map >= AvailableMapCount()) {
        std::fprintf(stderr, "skirmish: --map %d: there is no such map (maps 0 to %d ship)\n",
                     *options.map, AvailableMapCount() - 1);
        return 2;
    }
    if (options.level && *options.level >= LevelSelectionManager::kLevelCount) {
        std::fprintf(stderr, "skirmish: --level %d: there are %d levels (0 to %d)\n",
                     *options.level, LevelSelectionManager::kLevelCount,
                     LevelSelectionManager::kLevelCount - 1);
        return 2;
    }
    // A bad script is refused before any window opens, as a bad option is.
    std::optional<engine::InputScript> script;
    if (options.input) {
        engine::InputScriptParse parsed = engine::LoadInputScript(*options.input);
        if (!parsed.script) {
            std::fprintf(stderr, "skirmish: --input %s\n", parsed.error.c_str());
            return 2;
        }
        script = std::move(parsed.script);
    }
    engine::WindowOptions windowOptions;
    windowOptions.size = {options.width, options.height};
    windowOptions.offscreen = options.screenshot.has_value();
    const StoredSettings stored = StoredSettings::Read();
    windowOptions.vsync = stored.vsync;
    windowOptions.fullscreen = stored.fullscreen;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "skirmish: %s\n", error.c_str());
        return 1;
    }
    try {
        // The window plays sound (a screenshot run too, so its sound can be recorded with
        // SDL's disk driver); headless runs never get here and stay silent.
        engine::ScopedAudioOutput audio(engine::OpenAudioDevice());
        const auto device =
            std::dynamic_pointer_cast<engine::AudioDeviceBackend>(engine::AudioOutput::Current());
        // SDL's disk driver records at the pace of the real clock, and a screenshot run's fixed
        // frames go many times faster: such a run keeps to the real clock, so that its recording
        // is the match as it would have been heard.
        const bool recording = options.screenshot && device && device->driver() == "disk";
        engine::Renderer renderer(*window);
        engine::Engine engine(engine::EngineConfig{options.seed});
        // Only the render layer talks to GL; the menus' memory read-out gets the driver's answer.
        engine.Facility<engine::DeviceStatus>().graphicsMemoryMegabytes =
            engine::QueryGraphicsMemoryMegabytes();
        auto input = std::make_shared<engine::SdlInputSource>();
        engine::TouchInput::AddSource(input);
        InstallAdServices(options);
        // The player's settings hold from the first picture, whichever screen opens.
        ApplyStoredSettings(stored, GameAudioMixer());

        // The calendar: the device's, unless the run names its own (screenshots that must come
        // out the same every time).
        if (options.clock) {
            engine.Facility<engine::CalendarClock>().SetFixed(*options.clock);
        } else {
            engine.Facility<engine::CalendarClock>().UseRealClock();
        }
        if (options.scene) {
            FindNamedScreen(*options.scene)->open(options);
        } else {
            StartWindowGame(options);
        }

        engine::WindowLoopOptions loop;
        // Leaving the window pauses a running match, as a phone pauses when a call comes in.
        loop.focusChanged = [](bool focused) {
            if (!focused && GameManager::gameStart() && UiManager::instance().get()) {
                UiManager::instance()->Pause();
            }
        };
        std::optional<engine::InputReplay> replay;
        if (script) {
            replay.emplace(std::move(*script), *window);
        }
        LaunchClock launch(options.screenshot.has_value());
        const auto started = std::chrono::steady_clock::now();
        loop.beforeFrame = [&](long long frame, std::string& why) {
            if (recording) {
                std::this_thread::sleep_until(
                    started + std::chrono::duration<double>(engine.time().unscaledTime));
            }
            // What the frame before drew, now that it is on the screen.
            launch.Frame(frame - 1, renderer.stats().drawCalls);
            return !replay || replay->PushDue(engine, frame, why);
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
        // A player who closes the window is reminded to come back; a screenshot run is nobody's
        // session to remind.
        if (!options.screenshot) {
            SendClosingReminder();
        }
        if (replay && replay->remaining() > 0) {
            std::fprintf(stderr,
                         "skirmish: --input %s: the run ended at frame %lld, before %zu events "
                         "of the script (up to frame %lld) were played\n",
                         replay->source().c_str(), result.frames, replay->remaining(),
                         static_cast<long long>(replay->lastFrame()));
        }
        if (options.printScreen) {
            PrintScreen(engine, *window);
        }
        if (options.screenshot) {
            // The drawable's size: a script may have resized the window.
            const glm::ivec2 size = window->drawableSize();
            std::printf("screenshot: %s (%dx%d, %lld frames, %d draw calls, %.2f ms a frame)\n",
                        options.screenshot->c_str(), size.x, size.y, result.frames,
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
