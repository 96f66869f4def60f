#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/asset_error.h"
#include "platform/core/asset_failures.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/routine/routine.h"

namespace skirmish::engine {
namespace {

// Throws what it is given from the hook or routine the case names.
struct AssetFailureThrower : Component {
    std::function<void()> fail;
    bool inAwake = false;
    bool inRoutine = false;

    void Awake() override {
        if (inAwake) {
            fail();
        }
    }
    void Start() override {
        if (inRoutine) {
            StartRoutine(FailAfterAFrame());
        }
    }
    Routine FailAfterAFrame() {
        co_await WaitForNextFrame();
        fail();
    }
};

enum class FailureSite { Hook, Recipe, SceneBuilder, Routine };

// Plays a few frames of an engine in which `fail` is thrown at `site`, and returns what the
// engine's AssetFailures kept.
std::optional<std::string> FailAt(FailureSite site, const std::function<void()>& fail) {
    LogCapture quiet;  // each failure also warns; that is the sites' own business
    Engine engine;
    engine.RegisterScene(0, "level", [&](Scene& scene) {
        if (site == FailureSite::SceneBuilder) {
            fail();
        }
        auto* thrower = scene.CreateObject("thrower")->AddComponent<AssetFailureThrower>();
        thrower->fail = fail;
        thrower->inAwake = site == FailureSite::Hook;
        thrower->inRoutine = site == FailureSite::Routine;
    });
    engine.LoadSceneAsync(0);
    engine.RunFrames(2);
    if (site == FailureSite::Recipe) {
        engine.Instantiate(ObjectTemplate{"crate", [&](GameObject&) { fail(); }});
    }
    engine.RunFrames(3);
    return engine.Facility<AssetFailures>().first();
}

class AssetFailuresAtEverySite : public testing::TestWithParam<FailureSite> {};

TEST_P(AssetFailuresAtEverySite, KeepTheFirstAssetErrorAndNothingElse) {
    const auto assetError = [] { throw AssetError("wallet.json: _Coins: is required"); };
    EXPECT_EQ(FailAt(GetParam(), assetError), "wallet.json: _Coins: is required");

    // A fault of the code, not of an asset, is only warned of: the run may go on.
    EXPECT_EQ(FailAt(GetParam(), [] { throw std::runtime_error("a bug"); }), std::nullopt);
}

std::string AssetFailureSiteName(const testing::TestParamInfo<FailureSite>& site) {
    switch (site.param) {
        case FailureSite::Hook:
            return "Hook";
        case FailureSite::Recipe:
            return "Recipe";
        case FailureSite::SceneBuilder:
            return "SceneBuilder";
        case FailureSite::Routine:
            return "Routine";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Sites, AssetFailuresAtEverySite,
                         testing::Values(FailureSite::Hook, FailureSite::Recipe,
                                         FailureSite::SceneBuilder, FailureSite::Routine),
                         AssetFailureSiteName);

// The first asset failure is what a run reports: the later ones are mostly its consequences.
TEST(AssetFailuresKept, TheFirstOfSeveralIsKept) {
    LogCapture quiet;
    Engine engine;
    engine.CreateLiveScene("level");
    for (const char* message : {"modes.json: modes[0]: first", "sounds.json: second"}) {
        engine.Instantiate(
            ObjectTemplate{"crate", [message](GameObject&) { throw AssetError(message); }});
    }
    EXPECT_EQ(engine.Facility<AssetFailures>().first(), "modes.json: modes[0]: first");
}

}  // namespace
}  // namespace skirmish::engine
