// One rendered frame at 1280x720 on whatever GL the machine has (Mesa's llvmpipe in CI; set
// LP_NUM_THREADS to choose its threads): map 0 with ten posed soldiers in view, their name
// labels and mini-map markers, a HUD line and the mini-map in its corner. Run with
// SDL_VIDEODRIVER=offscreen when there is no display. scripts/bench-render times whole frames of
// a real match instead.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ai/soldier_model.h"
#include "hud/mini_map.h"
#include "hud/mini_map_camera.h"
#include "hud/mini_map_marker.h"
#include "match/k_player_stats.h"
#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_layers.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "scenes/map_view.h"
#include "scenes/soldier_template.h"

namespace {

using namespace skirmish;

// Builds a match-like scene by hand, hangs the renderer on the engine's render callback and times
// ticks that draw it. The window comes first because the renderer is made from it, and the engine
// comes after both, so on return it is destroyed before the renderer and window its callback uses.
// Each iteration ticks, waits for GL to finish, then presents. The counters describe the last
// frame drawn, not a sum over the run.
void BM_RenderMatchFrame(benchmark::State& state) {
    const glm::ivec2 size{1280, 720};
    engine::WindowOptions options;
    options.size = size;
    options.offscreen = true;
    std::string error;
    auto window = engine::Window::Open(options, error);
    // A machine that cannot open a window reports the benchmark as skipped with the reason, before
    // any scene is built.
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Renderer renderer(*window);
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("bench");
    BuildMapView(scene, 0);
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* bot = scene.CreateObject("Bot" + std::to_string(i));
        bot->SetLayer(13);
        // The division is in floats, so z rises by 0.6 with each bot instead of forming two
        // straight rows: bot 2 stands at x = -20, z = -4.8 and bot 7 at x = -20, z = -1.8.
        bot->transform().SetPosition({-28.0f + 4.0f * (i % 5), 0.0f, -6.0f + 3.0f * i / 5.0f});
        bot->AddComponent<K_PlayerStats>()->teamcolor =
            i < 5 ? engine::Color{0.2f, 0.6f, 1.0f, 1.0f} : engine::Color{1.0f, 0.25f, 0.2f, 1.0f};
        engine::GameObject* model = scene.CreateObject("Model", &bot->transform());
        auto* animator = model->AddComponent<engine::Animator>(SoldierAnimatorController("Rifle"));
        animator->SetFloat("Z", 1.0f);
        // Even-numbered bots aim and odd ones do not, so both settings of the animator are
        // exercised in the same frame.
        animator->SetBool("aim", i % 2 == 0);
        model->AddComponent<SoldierModel>();
        engine::GameObject* label = scene.CreateObject("Name", &bot->transform());
        label->transform().SetLocalPosition({0.0f, 2.3f, 0.0f});
        auto* text = label->AddComponent<engine::Text>();
        text->text = "Soldier " + std::to_string(i);
        text->alignment = engine::Text::Align::Center;
        auto* marker =
            scene.CreateObject("MapMarker", &bot->transform())->AddComponent<MiniMapMarker>();
        // Reads the team colour back from the stats component, so this has to come after the
        // colour is set above.
        marker->color = bot->GetComponent<K_PlayerStats>()->teamcolor;
    }
    engine::GameObject* hud = scene.CreateObject("Hud");
    hud->AddComponent<engine::Canvas>();
    engine::GameObject* clock = scene.CreateObject("Clock", &hud->transform());
    clock->AddComponent<engine::UiRect>()->anchor = {0.5f, 0.95f};
    clock->AddComponent<engine::Text>()->text = "04:59";
    engine::GameObject* mapCamera = scene.CreateObject("MiniMapCamera");
    // The mask keeps other layers out of the map camera's pass, so its cost is that of the props
    // and the markers.
    mapCamera->AddComponent<engine::Camera>()->cullingMask =
        engine::LayerMask::GetMask({engine::layers::kProps, MiniMapMarker::kLayer});
    // The main camera is looked up by name, so BuildMapView must already have filled the scene.
    mapCamera->AddComponent<MiniMapCamera>()->target = scene.Find("Main Camera");
    engine::GameObject* map = scene.CreateObject("MiniMap", &hud->transform());
    auto* mapRect = map->AddComponent<engine::UiRect>();
    mapRect->anchor = {0.0f, 1.0f};
    // If the rect is centred on this point, half its size is 110, which leaves 120 - 110 = 10
    // units to the left and top edges.
    mapRect->anchoredPosition = {120.0f, -120.0f};
    mapRect->size = {220.0f, 220.0f};
    map->AddComponent<MiniMap>()->_cam = mapCamera->GetComponent<engine::Camera>();
    // The callback holds references to the renderer, the engine and the size, so all three must
    // outlive the last tick.
    engine.SetRenderCallback([&] { renderer.Render(engine, size); });
    int drawCalls = 0;
    for (auto _ : state) {
        engine.Tick();
        glFinish();  // the frame is drawn, not merely queued
        window->Present();
        drawCalls = renderer.stats().drawCalls;
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["mesh_instances"] = renderer.stats().meshInstances;
    state.counters["cameras"] = renderer.stats().cameras;
}
// Two seconds is the least time to measure over: at 50 ms a frame that is about 40 frames, enough
// to even out single slow ones.
BENCHMARK(BM_RenderMatchFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
