/*
 * Checks when the scope's lens is shown and that it covers the screen. Each test stores a primary
 * weapon in the preferences before the fixture builds the player, starts the match and holds Fire2
 * to zoom, then reads the lens object below the player's camera. The static gameStart flag is
 * lowered again at the end so that the next match does not begin already started.
 */
#include <gtest/gtest.h>

#include "platform/scene_draw/ui_draw.h"
#include "platform/ui/widgets.h"
#include "player/gun_scope.h"
#include "player_fixture.h"

namespace skirmish::player_test {
namespace {

constexpr int kSniperRifle = 9;  // in assets/kit_weapons.json
constexpr int kAssaultRifle = 5;

// Null when the camera has no such child, so callers assert on it before use.
engine::GameObject* Lens(PlayerMatch& m) {
    engine::Transform* lens = m.parts.camera->transform().Find("ScopeLens");
    return lens ? &lens->gameObject() : nullptr;
}

TEST(GunScope, TheLensShowsWhileAScopedWeaponIsZoomedAndNeverOverIronSights) {
    struct Case {
        int primary;
        bool lensWhenZoomed;
    };
    for (const Case c : {Case{kSniperRifle, true}, Case{kAssaultRifle, false}}) {
        PlayerMatch m({.beforePlayer = [&] { prefs::primaryWeapon.Set(c.primary); }});
        engine::GameObject* lens = Lens(m);
        ASSERT_NE(lens, nullptr);
        GameManager::gameStart() = true;
        m.Seconds(0.5);
        EXPECT_FALSE(lens->activeSelf());
        m.input->PressButton("Fire2");
        m.Seconds(0.5);
        // Asserted for both weapons: the assault rifle must really be zoomed, or its hidden lens
        // would prove nothing.
        ASSERT_TRUE(m.parts.player->isZoomed()) << "weapon " << c.primary;
        EXPECT_EQ(lens->activeSelf(), c.lensWhenZoomed) << "weapon " << c.primary;
        m.input->ReleaseButton("Fire2");
        m.Seconds(0.5);
        EXPECT_FALSE(lens->activeSelf());
        GameManager::gameStart() = false;
    }
}

TEST(GunScope, ALensLeftUpGoesAwayWithThePlayerAndCoversTheWholeScreen) {
    PlayerMatch m({.beforePlayer = [] { prefs::primaryWeapon.Set(kSniperRifle); }});
    engine::GameObject* lens = Lens(m);
    ASSERT_NE(lens, nullptr);
    GameManager::gameStart() = true;
    m.input->PressButton("Fire2");
    m.Seconds(0.5);
    ASSERT_TRUE(lens->activeSelf());

    // The glass fills the screen's height, centred; black reaches both sides at any width.
    for (const glm::ivec2 screen :
         {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2400, 1080)}) {
        // Collects the outermost edges of all the images together, since the glass alone is too
        // narrow. It is a square as wide as the screen is high: at 1280 × 720 it spans x from 280
        // to 1000, and the black must fill the 280 pixels left on each side.
        float left = 1e9f, right = -1e9f;
        for (const engine::Image* image : lens->GetComponentsInChildren<engine::Image>()) {
            const auto rect = engine::ScreenRectOf(*image, screen);
            ASSERT_TRUE(rect) << image->gameObject().name();
            EXPECT_LE(rect->y, 0.5f);
            EXPECT_GE(rect->w, screen.y - 0.5f);
            left = std::min(left, rect->x);
            right = std::max(right, rect->z);
            if (image->sprite == "scope_lens") {
                EXPECT_NEAR((rect->x + rect->z) * 0.5f, screen.x * 0.5f, 1.0f);
                EXPECT_NEAR(rect->z - rect->x, static_cast<float>(screen.y), 1.0f);
            }
        }
        EXPECT_LE(left, 0.0f) << screen.x;
        EXPECT_GE(right, static_cast<float>(screen.x)) << screen.x;
    }

    // Killed while looking through the scope: the next life starts with a clear view.
    m.parts.root->SetActive(false);
    // Checked without another frame and with Fire2 still held, so deactivating the player must
    // itself hide the lens. activeSelf is the lens's own flag; an inactive parent alone would not
    // clear it.
    EXPECT_FALSE(lens->activeSelf());
    GameManager::gameStart() = false;
}

}  // namespace
}  // namespace skirmish::player_test
