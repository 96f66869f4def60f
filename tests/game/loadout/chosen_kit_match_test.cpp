// A headless match started from a store with a chosen weapon and skin: the player carries that
// weapon of the first-person set, dressed in that skin; a weapon-restricted mode keeps its own.
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "ai/soldier_model.h"
#include "data/item_catalogue.h"
#include "data/json_reader.h"
#include "hud/player_kit_ui.h"
#include "loadout/skin_paint.h"
#include "loadout/weapon_skin_update.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/prefs/temporary_store.h"
#include "progress/pref_keys.h"
#include "scenes/headless_match.h"
#include "scenes/match_templates.h"
#include "scenes/player_template.h"

namespace skirmish {
namespace {

// What the player carried a second into play.
struct Seen {
    // Starts at -1, an index the slot loop below can't produce, so a value that was never filled
    // in can't pass for a real slot.
    int inHand = -1;
    // Ids in rising order, because the loop that fills it counts up from slot 0. The test compares
    // whole vectors, so its expected lists must be in rising order too.
    std::vector<int> carried;
    std::vector<engine::Color> dressed;  // the parts of the chosen weapon's drawn model
    bool panelReady = false;
    std::optional<Headgear> bodyHeadgear;  // the player's own body, seen at death and the end
};

// Rides on the player's root and takes one snapshot, a second after the match has started. It
// writes through a pointer shared with the test, so the result can still be read once
// RunHeadlessMatch has returned.
class KitWatch : public engine::Component {
public:
    // Empty until the snapshot is taken, so it also serves as the done flag. Update dereferences
    // it, so it must be set before the first frame, as must the weapon set.
    std::shared_ptr<std::optional<Seen>> seen;
    engine::Ref<engine::PlayerWeaponSet> set;
    int watched = 0;
    // Seconds since the start was first seen; negative means not seen yet.
    float since = -1.0f;

    void Update() override {
        if (!GameManager::gameStart() || seen->has_value()) {
            return;
        }
        // The first frame after the start counts as 0 and its delta is dropped, as that time
        // passed before play was seen. With deltas of 0.25 the values run 0, 0.25, 0.5, 0.75, 1.0,
        // and the fifth frame takes the snapshot.
        since = since < 0.0f ? 0.0f : since + engine::Time::deltaTime();
        if (since < 1.0f) {
            return;
        }
        Seen s;
        s.inHand = set->currentWeaponId();
        for (int id = 0; id < set->weaponCount(); ++id) {
            if (set->WeaponAt(id)->haveWeapon && !set->WeaponAt(id)->definition.isGrenade) {
                s.carried.push_back(id);
            }
        }
        // With no weapon in that slot the colours stay empty, and the size check in the TDM case
        // then fails.
        if (engine::KitWeapon* w = set->WeaponAt(watched)) {
            for (const auto& r : w->gameObject().GetComponent<WeaponSkinUpdate>()->_Mymeshes) {
                s.dressed.push_back(r->color);
            }
        }
        s.panelReady = PlayerKitUI::instance() && PlayerKitUI::instance()->wp;
        // A missing body or character leaves the headgear empty. An empty optional equals no
        // value, so the comparison in the test fails rather than passing by chance.
        if (const SoldierModel* body = gameObject().GetComponentInChildren<SoldierModel>(true)) {
            if (body->character) {
                s.bodyHeadgear = body->character->headgear;
            }
        }
        *seen = s;
    }
};

TEST(ChosenKitMatch, ThePlayerCarriesTheChosenWeaponInItsSkinAndKnivesOnlyKeepsItsBlade) {
    const ItemCatalogue catalogue = LoadItemCatalogue(data::AssetDir());
    constexpr int kWeapon = 6, kSkin = 3;  // the sniper rifle, gold
    constexpr int kCharacter = 3;          // the hooded one
    const WeaponModelData& chosen = catalogue.primary._weapons.at(kWeapon);
    const WeaponSkin& gold = chosen._skins.at(kSkin);
    // Guards the two indices above: if the catalogue's order changes and this is no longer the
    // polished skin, the test stops here instead of comparing the wrong paint.
    ASSERT_EQ(gold.look.finish, SkinFinish::Polished);
    struct Case {
        GameModeType mode;
        int inHand;
        std::vector<int> carried;
    };
    const Case cases[] = {
        {GameModeType::TDM, chosen._weaponId, {1, chosen._weaponId}},
        {GameModeType::KnivesOnly, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new store for each case, so the second match reads nothing left by the first. The
        // variable doesn't hide the namespace of the same name, because a name before :: is looked
        // up only among namespaces and types.
        engine::TemporaryPreferenceStore prefs;
        engine::LogCapture log;
        // As the loadout screen leaves the store after the player chose and owned the skin.
        IntPref{prefs::uPrimaryWeapons(kWeapon, kSkin)}.Set(1);
        prefs::SelectedPrimaryWeapon.Set(kWeapon);
        prefs::SelectedPrimaryWeaponSkin.Set(kSkin);
        // This key takes the weapon's slot id, while SelectedPrimaryWeapon above takes its index
        // in the catalogue. The two must describe the same weapon.
        prefs::primaryWeapon.Set(chosen._weaponId);
        IntPref{prefs::uCharacters(kCharacter)}.Set(1);
        prefs::selectedCharacter.Set(kCharacter);

        auto seen = std::make_shared<std::optional<Seen>>();
        MatchSceneAssets assets = ShippedMatchAssets();
        // Copied before the member is replaced. The wrapper below calls this copy; calling
        // assets.player instead would make it call itself.
        const auto shipped = assets.player;
        assets.player = [shipped, seen, &chosen](engine::Scene& scene) {
            PlayerParts parts = shipped(scene);
            auto* watch = parts.root->AddComponent<KitWatch>();
            watch->seen = seen;
            watch->set = parts.weapons;
            watch->watched = chosen._weaponId;
            return parts;
        };
        HeadlessMatchOptions options;
        options.mode = c.mode;
        options.map = 0;
        options.seed = 2;
        options.frameLimit = 60 * 60;
        const HeadlessMatchResult result = RunHeadlessMatch(options, assets);
        ASSERT_TRUE(result.report) << result.error;
        ASSERT_TRUE(seen->has_value()) << "the match never started";
        const Seen& s = **seen;
        EXPECT_TRUE(s.panelReady);
        EXPECT_EQ(s.inHand, c.inHand);
        EXPECT_EQ(s.carried, c.carried);
        EXPECT_EQ(s.bodyHeadgear, catalogue.Character(kCharacter)->look.headgear);
        if (c.mode == GameModeType::TDM) {
            // The drawn sniper rifle wears the gold skin part by part.
            const auto paint = PaintParts(
                engine::KitViewModel::PartsOf(engine::KitViewModel::Kind::Sniper), gold.look);
            // Stops the test on a mismatch, because the loop indexes the seen colours by the
            // paint's size.
            ASSERT_EQ(s.dressed.size(), paint.size());
            for (std::size_t i = 0; i < paint.size(); ++i) {
                EXPECT_EQ(s.dressed[i], paint[i].color) << "part " << i;
            }
        }
    }
}

}  // namespace
}  // namespace skirmish
