// The HUD's medikit, grenade and automatic-fire buttons.
#include <gtest/gtest.h>

#include "hud/auto_fire_btn.h"
#include "hud/grenade_btn_ui.h"
#include "hud/use_med_kit_btn.h"
#include "match/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/temporary_store.h"
#include "platform/ui/widgets.h"
#include "progress/pref_keys.h"

namespace skirmish {
namespace {

class ActionButtonsTest : public ::testing::Test {
protected:
    // Wires the hub, the player and the medikit button but does not tick. Each test can therefore
    // set its stored counts first and let the opening tick show them. The button gets no player of
    // its own; the player is set on the hub.
    ActionButtonsTest() {
        hub = scene.CreateObject("Hub")->AddComponent<GameManager>();
        fp = scene.CreateObject("Player")->AddComponent<engine::FirstPersonPlayer>();
        hub->_fp = fp;
        auto* object = scene.CreateObject("Medikit");
        medikit = object->AddComponent<UseMedKitBtn>();
        medikit->healthitsText = object->AddComponent<engine::Text>();
        medikit->fillBar = object->AddComponent<engine::Image>();
        // Other objectives are raised through the same event, so the callback counts only the
        // medikit one.
        sub = GameManager::OnObjectiveEvent().Subscribe([this](ObjectiveType o) {
            if (o == ObjectiveType::medikitsUsed) {
                ++medikitObjectives;
            }
        });
    }

    engine::LogCapture log;
    // Declared before the engine, so it is built earlier and destroyed later: the components can
    // still reach their preferences while the engine shuts down.
    engine::TemporaryPreferenceStore store;
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("hud");
    GameManager* hub = nullptr;
    engine::FirstPersonPlayer* fp = nullptr;
    UseMedKitBtn* medikit = nullptr;
    int medikitObjectives = 0;
    // Declared after the counter that its callback increments, so the subscription ends before the
    // counter does.
    engine::Subscription sub;
};

TEST_F(ActionButtonsTest, AMedikitIsSpentAtThePressAndHealsAfterTheFill) {
    prefs::healthKits.Set(2);
    engine.Tick();
    EXPECT_EQ(medikit->healthitsText->text, "2");

    medikit->UseHealthKit();  // full health: refused, nothing spent
    EXPECT_EQ(prefs::healthKits.Get(), 2);

    // The hit leaves 50 hit points. The kit later raises them to 150, so it gives back 100.
    fp->ApplyDamage(150.0f, nullptr, false);
    medikit->UseHealthKit();
    EXPECT_EQ(prefs::healthKits.Get(), 1);
    EXPECT_EQ(medikit->healthitsText->text, "1");
    EXPECT_TRUE(medikit->healing);
    medikit->UseHealthKit();  // while healing: refused
    EXPECT_EQ(prefs::healthKits.Get(), 1);

    engine.RunFrames(60);  // 1 s: filling, not healed yet
    EXPECT_FLOAT_EQ(fp->hitPoints(), 50.0f);
    // The fill begins after 0.1 s and lasts 2 s, so at 1 s it stands near (1 - 0.1) / 2 = 0.45.
    // The wide bounds leave room for how the steps fall on frames.
    EXPECT_GT(medikit->fillBar->fillAmount, 0.3f);
    EXPECT_LT(medikit->fillBar->fillAmount, 0.6f);
    // 60 + 72 = 132 frames are 2.2 s, just past the 2.1 s the whole heal takes.
    engine.RunFrames(72);  // 0.1 s + 2 s have passed
    EXPECT_FLOAT_EQ(fp->hitPoints(), 150.0f);
    EXPECT_FALSE(medikit->healing);
    EXPECT_EQ(prefs::Stat(StatsPrefs::MedikitUsed).Get(), 1);
    EXPECT_EQ(medikitObjectives, 1);
    EXPECT_EQ(store.Reopen().GetInt("healthKits"), 1) << "the spent kit was asked to be saved";
}

TEST_F(ActionButtonsTest, NoMedikitLeftIsRefusedAndTheBarIsFullWhenShownAgain) {
    prefs::healthKits.Set(1);
    engine.Tick();
    fp->ApplyDamage(150.0f, nullptr, false);
    medikit->UseHealthKit();
    // Half a second is well inside the fill, so the kit is already spent but nothing has been
    // healed.
    engine.RunFrames(30);
    medikit->gameObject().SetActive(false);  // hidden mid-heal: that heal is lost
    medikit->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(medikit->fillBar->fillAmount, 1.0f);
    EXPECT_FALSE(medikit->healing);

    medikit->UseHealthKit();  // none left
    // 200 frames are over 3 s, longer than a full heal. If the interrupted heal were still
    // running, or the refused press had started one, the hit points would have changed by now.
    engine.RunFrames(200);
    EXPECT_EQ(prefs::healthKits.Get(), 0);
    EXPECT_FLOAT_EQ(fp->hitPoints(), 50.0f);

    // A kit is put back so that death is the only reason left to refuse the press.
    prefs::healthKits.Set(1);
    fp->ApplyDamage(500.0f, nullptr, false);
    medikit->UseHealthKit();  // dead: the kit would heal nobody
    EXPECT_EQ(prefs::healthKits.Get(), 1);
    // The first press did spend a kit, yet no objective was counted: it is raised when a heal
    // completes, not at the press.
    EXPECT_EQ(medikitObjectives, 0);
}

TEST_F(ActionButtonsTest, AutoFireStartsOnAndTogglesAndTheGrenadeCounterShowsTheStore) {
    // Switched off beforehand, so that finding it on after the first tick proves the button did
    // it.
    hub->autoShoot = false;
    auto* toggleObject = scene.CreateObject("AutoFire");
    auto* toggle = toggleObject->AddComponent<AutoFireBtn>();
    toggle->OnImage = scene.CreateObject("On");
    toggle->OffImage = scene.CreateObject("Off");
    prefs::Grenades.Set(3);
    auto* counterObject = scene.CreateObject("Grenades");
    auto* counter = counterObject->AddComponent<grenadeBtnUi>();
    counter->_t = counterObject->AddComponent<engine::Text>();
    engine.Tick();

    EXPECT_TRUE(hub->autoShoot);
    EXPECT_TRUE(toggle->OnImage->activeSelf());
    EXPECT_FALSE(toggle->OffImage->activeSelf());
    toggle->ToggleAutoFire();
    EXPECT_FALSE(hub->autoShoot);
    EXPECT_FALSE(toggle->OnImage->activeSelf());
    EXPECT_TRUE(toggle->OffImage->activeSelf());
    toggle->ToggleAutoFire();
    EXPECT_TRUE(hub->autoShoot);

    EXPECT_EQ(counter->_t->text, "3");
    // The stored count is changed behind the counter's back, so UpdateUI is called to bring the
    // text up to date.
    prefs::Grenades.Set(2);
    counter->UpdateUI();
    EXPECT_EQ(counter->_t->text, "2");
}

}  // namespace
}  // namespace skirmish
