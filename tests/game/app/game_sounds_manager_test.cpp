// The sound service: its life across scenes, the voice-line rules and the music it chooses.
#include <gtest/gtest.h>

#include "app/game_mixer.h"
#include "app/game_sounds_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "scenes/game_sounds_object.h"

namespace skirmish {
namespace {

using engine::RecordingAudioBackend;

// Runs the sound service against a backend that records voices, so a test reads by clip name what
// would be heard. Each test adds the service to a scene, lets the engine run so that its music
// starts, then calls the service and looks at the record. Two views of that record matter: the
// voices sounding now show what was stopped, while the full list of voices shows whether a call
// started anything. The mixer is reached through a global accessor, so volume changes go around
// the service and must still reach voices already playing.
class GameSoundsTest : public ::testing::Test {
protected:
    // Playing voices of `clip`.
    int Sounding(std::string_view clip) const {
        int count = 0;
        for (const auto& v : backend->Sounding()) {
            count += v.clip == clip ? 1 : 0;
        }
        return count;
    }

    // Members are built in this order and destroyed in reverse, so the output is installed before
    // the engine exists and outlasts the sources that the engine owns.
    std::shared_ptr<RecordingAudioBackend> backend = std::make_shared<RecordingAudioBackend>();
    engine::ScopedAudioOutput output{backend};
    engine::Engine engine;
};

TEST_F(GameSoundsTest, AVoiceLineWaitsForNoneButVictoryAndDefeatPlayOverAny) {
    engine.CreateLiveScene("menu");
    GameSoundsManager* service = AddGameSounds(engine.CreateLiveScene("match"), false, false);
    engine.Tick();

    service->PlayKillSound();
    ASSERT_EQ(backend->Sounding().size(), 2u) << "the match music and one kill line";
    // The kill line is one of several clips, so its name is taken from the newest voice and only
    // the prefix is checked.
    const std::string line = backend->voices().back().clip;
    EXPECT_EQ(line.rfind("vo_kill_", 0), 0u) << line;

    // While that line plays, every other line but victory and defeat is dropped.
    service->PlayKillSound();
    service->PlayHeadShotSound();
    service->PlayGameStartSound();
    service->PlayReloadingSound();
    // The full list still has the music and the first line, so the dropped lines were not even
    // started and cut short.
    EXPECT_EQ(backend->voices().size(), 2u);
    service->PlayVictorySound();
    EXPECT_EQ(Sounding("vo_victory"), 1);
    service->PlayDefeatSound();
    EXPECT_EQ(Sounding("vo_defeat"), 1);
    EXPECT_EQ(Sounding(line), 1) << "an overriding line plays over the other, not instead of it";

    // Once all have played out, the next line is heard again.
    engine.RunFrames(240);
    service->PlayHeadShotSound();
    EXPECT_EQ(Sounding("vo_headshot"), 1);

    service->PlayVictoryMusic();
    EXPECT_EQ(Sounding("music_victory"), 1);
    EXPECT_EQ(Sounding("music_match"), 0) << "the victory music takes the music source";
}

TEST_F(GameSoundsTest, AMatchServiceReplacesTheMenusAndTheMenusComeBackWithMenuMusic) {
    engine.RegisterScene(1, "menu",
                         [](engine::Scene& scene) { AddGameSounds(scene, true, false); });
    engine.RegisterScene(6, "match",
                         [](engine::Scene& scene) { AddGameSounds(scene, false, true); });
    // Three frames let the asynchronous load finish and the new scene's service start before the
    // live instance is read.
    const auto load = [&](int scene) {
        engine.LoadSceneAsync(scene);
        engine.RunFrames(3);
        return GameSoundsManager::_instance();
    };

    const engine::Ref<GameSoundsManager> menu = load(1);
    ASSERT_TRUE(menu);
    EXPECT_EQ(Sounding("music_menu"), 1);
    EXPECT_EQ(load(1), menu) << "a second menu's service yields to the live one";
    EXPECT_EQ(Sounding("music_menu"), 1) << "and starts no music of its own";

    const engine::Ref<GameSoundsManager> match = load(6);
    ASSERT_TRUE(match);
    EXPECT_NE(match, menu);
    // The handle held since the first load turns false once its service is destroyed, so it
    // doubles as a check of that lifetime.
    EXPECT_FALSE(menu) << "the menu service is gone";
    EXPECT_EQ(Sounding("music_menu"), 0);
    EXPECT_EQ(Sounding("music_match"), 1);

    const engine::Ref<GameSoundsManager> back = load(1);
    ASSERT_TRUE(back);
    EXPECT_FALSE(match);
    EXPECT_EQ(Sounding("music_match"), 0) << "the match's service went with its scene";
    EXPECT_EQ(Sounding("music_menu"), 1);
}

TEST_F(GameSoundsTest, MutedGroupsSilenceTheirSourcesAtOnceAndAbsentSourcesSkip) {
    GameSoundsManager* service = AddGameSounds(engine.CreateLiveScene("menu"), true, false);
    engine.Tick();
    service->PlaybtnSound();
    const std::string click = backend->voices().back().clip;
    ASSERT_EQ(click.rfind("ui_click_", 0), 0u) << click;

    // Settings set the mixer's parameters; playing sources follow on the same call.
    GameAudioMixer()->SetFloat("MusicVolume", -80.0f);
    // No frame runs between setting the parameter and this check, and the gain must be exactly
    // zero, not merely small.
    EXPECT_EQ(backend->Last("music_menu")->gain, 0.0f);
    EXPECT_GT(backend->Last(click)->gain, 0.0f);
    GameAudioMixer()->SetFloat("SfxVolume", -80.0f);
    EXPECT_EQ(backend->Last(click)->gain, 0.0f);
    GameAudioMixer()->SetFloat("MusicVolume", 0.0f);
    EXPECT_GT(backend->Last("music_menu")->gain, 0.0f);

    // With the sources cleared, each call must return without starting a voice, so the full count
    // is compared rather than what is sounding.
    const std::size_t before = backend->voices().size();
    service->_btnSfxAD = nullptr;
    service->_playerSfxAD = nullptr;
    service->_bgMusicAD = nullptr;
    service->PlaybtnSound();
    service->PlayVictorySound();
    service->PlayVictoryMusic();
    EXPECT_EQ(backend->voices().size(), before);
}

}  // namespace
}  // namespace skirmish
