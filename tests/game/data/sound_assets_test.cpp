/*
 * Checks the sound clips on disk against the code and data that name them. One test walks the
 * shipped folder, decodes each .ogg file and compares it with the clip loaded by name. Another
 * takes the sound lists from the asset registry and the names in a default SoldierSetup and
 * expects content in the lists and a loadable clip for each bot sound. The last one provokes both
 * kinds of failure, a clip asked for directly and a clip named in a list, and checks that the
 * messages lead to the culprit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/asset_registry.h"
#include "data/game_sounds_data.h"
#include "data/json_reader.h"
#include "data/sound_clips.h"
#include "platform/audio/pcm_samples.h"
#include "platform/core/engine.h"
#include "scenes/soldier_template.h"

namespace skirmish {
namespace {

// Every shipped clip must decode and carry sound: an unstable filter in tools/make_sounds once
// wrote a gunshot of pure silence that nothing else noticed.
TEST(SoundAssets, EveryShippedClipDecodesAndIsAudible) {
    const std::filesystem::path folder = std::filesystem::path(SKIRMISH_ASSET_DIR) / "sounds";
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".ogg") {
            continue;
        }
        ++clips;
        const engine::PcmSamplesPtr pcm = engine::DecodeSoundFile(entry.path().string());
        float peak = 0.0f;
        for (const float v : pcm->samples) {
            // The absolute value is taken because a clip's strongest swing may be negative.
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.05f) << entry.path();
        // The clip is looked up by its file name without the extension. Its length must equal
        // frames divided by rate, within a millisecond; the cast to double keeps the fraction, so
        // 22050 frames at a rate of 44100 give 0.5.
        EXPECT_NEAR(data::SoundClip(entry.path().stem().string())->length(),
                    static_cast<double>(pcm->frames()) / pcm->rate, 1e-3)
            << entry.path();
    }
    // Without this count, an empty folder would pass because the loop would have nothing to check.
    EXPECT_GT(clips, 30);
}

TEST(SoundAssets, TheServiceListsAndTheBotsNameOnlyShippedClips) {
    engine::Engine engine;
    const auto lists = data::AssetRegistry::Current().Get<GameSoundsData>();
    for (const auto* list : {&lists->_btnClick, &lists->_killSFX, &lists->_MenuBgMusic,
                             &lists->_GamePlayBgMusic, &lists->_victorySFX, &lists->_defeatSFX}) {
        EXPECT_FALSE(list->empty());
    }
    const SoldierSetup bot;
    for (const auto& names : {bot.deathSounds, bot.footSteps}) {
        for (const std::string& name : names) {
            EXPECT_NO_THROW(data::SoundClip(name)) << name;
        }
    }
}

TEST(SoundAssets, AMissingClipFailsNamingItsFileAndTheListThatNamesIt) {
    try {
        data::SoundClip("no_such_clip");
        FAIL() << "a missing clip loaded";
    } catch (const engine::AudioClipError& e) {
        EXPECT_NE(std::string(e.what()).find("sounds/no_such_clip.ogg"), std::string::npos)
            << e.what();
    }

    const auto file = std::filesystem::temp_directory_path() / "skirmish-game-sounds.json";
    // The unknown clip stands second in its list, so the loader has to check past the first entry.
    std::ofstream(file) << R"({"_btnClick": ["ui_click_1"], "_menuOpen": [], "_MenuBgMusic": [],
        "_GamePlayBgMusic": [], "_hitSFX": [], "_reloadingSFX": [], "_startSFX": [],
        "_killSFX": ["vo_kill_1", "vo_missing"], "_headshotSFX": [], "_victorySFX": [],
        "_victoryMusic": [], "_defeatSFX": []})";
    try {
        LoadGameSoundsData(file);
        FAIL() << "a list naming a missing clip loaded";
    } catch (const data::DataError& e) {
        const std::string what = e.what();
        // The message needs all three parts, since the same clip name could stand in several
        // lists.
        for (const char* part : {"skirmish-game-sounds.json", "_killSFX", "vo_missing"}) {
            EXPECT_NE(what.find(part), std::string::npos) << what;
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace skirmish
