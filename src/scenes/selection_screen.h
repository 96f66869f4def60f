#pragma once

#include <functional>
#include <string>

#include "app/loading.h"
#include "loadout/unlock_controls.h"
#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "scenes/scene_videos.h"

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
class Image;
class Text;
}  // namespace engine

// What the character and weapon screens share: a lit room with a turntable stand in the middle
// of the picture, the screen canvas around it (title, the wallet's counters, the item's name
// and description, the unlock controls and the two "not enough" dialogs), the navigation
// controls and the loading bar.
struct SelectionScreen {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* turntable = nullptr;    // turned by dragging
    engine::GameObject* placeholder = nullptr;  // where the shown model stands
    engine::GameObject* list = nullptr;         // the item buttons stack here (left)
    engine::GameObject* info = nullptr;         // the right-hand column, for stat bars
    UnlockControls controls;
    engine::Text* nameText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::GameObject* home = nullptr;
    engine::GameObject* next = nullptr;
    engine::GameObject* back = nullptr;
    engine::GameObject* noCoins = nullptr;
    engine::GameObject* noGems = nullptr;
    engine::GameObject* unlocked = nullptr;
    engine::GameObject* noVideo = nullptr;
    Loading* loading = nullptr;
};

// What the screen's controls do.
struct SelectionActions {
    std::function<void()> select;
    std::function<void(int type)> unlock;  // 0 coins, 1 video, 2 gems
    std::function<void()> home;
    std::function<void()> next;
    std::function<void()> back;  // Esc / B, and the arrow by the title

    // The controls of a selection screen's manager: `choose` for SELECT, its UnlockBtn, HomeBtn,
    // NextBtn and BackBtn for the rest; each does nothing once the manager is gone.
    template <typename Manager>
    static SelectionActions Of(Manager& manager, void (Manager::*choose)()) {
        const engine::Ref<Manager> ref(&manager);
        const auto call = [ref](void (Manager::*op)()) {
            return [ref, op] {
                if (Manager* m = ref.get()) {
                    (m->*op)();
                }
            };
        };
        SelectionActions actions;
        actions.select = call(choose);
        actions.unlock = [ref](int type) {
            if (Manager* m = ref.get()) {
                m->UnlockBtn(type);
            }
        };
        actions.home = call(&Manager::HomeBtn);
        actions.next = call(&Manager::NextBtn);
        actions.back = call(&Manager::BackBtn);
        return actions;
    }
};

struct SelectionLayout {
    std::string title;
    float standHeight = 0.0f;   // the placeholder above the stand's top
    float cameraHeight = 1.3f;  // the eye, looking at the middle of the shown model
    float lookHeight = 1.0f;
    float cameraDistance = 4.2f;
};

// Builds the room, the stand and the canvas into `scene`, with the wallet (so purchases have a
// balance to charge) and the loading panel.
SelectionScreen BuildSelectionScreen(engine::Scene& scene, const SelectionLayout& layout,
                                     const SelectionActions& actions);

// The crate presentation over the screen's controls, the unlocked item turning on the stand
// behind it: the hook the screen's manager hands each unlock to.
UnlockPresenter SelectionUnlockPresenter(engine::Scene& scene, const SelectionScreen& s);

// Hands a selection screen's manager the controls both screens share: the unlock controls, the
// navigation buttons, the dialogs, the scene loader and the scene's rewarded videos (with no ad
// service, the no-video notice says so).
template <typename Manager>
void WireSelectionControls(engine::Scene& scene, Manager& manager, const SelectionScreen& s) {
    manager._selectBtn = s.controls.select;
    manager._selectedBtn = s.controls.selected;
    manager._unlockWithCoinsBtn = s.controls.coins;
    manager._coinsPriceText = s.controls.coinsPrice;
    manager._unlockWithAdsBtn = s.controls.ads;
    manager._adsCountText = s.controls.adsCount;
    manager._unlockWithGemsBtn = s.controls.gems;
    manager._gemsPriceText = s.controls.gemsPrice;
    manager._unlockWithRewardTip = s.controls.rewardTip;
    manager._rewardTipText = s.controls.rewardTipText;
    manager._homeBtn = s.home;
    manager._NextBtn = s.next;
    manager._noCashCoinsDialogue = s.noCoins;
    manager._noCashGemsDialogue = s.noGems;
    manager._unlockedDialogue = s.unlocked;
    manager.noVideoDialogue = s.noVideo;
    manager._loading = [loading = engine::Ref<Loading>(s.loading)](int sceneNum) {
        if (Loading* l = loading.get()) {
            l->LoadScene(sceneNum);
        }
    };
    manager.showRewardedVideo = CompletedOrNotice(AddSceneVideos(scene), s.noVideo);
    manager.presentUnlock = SelectionUnlockPresenter(scene, s);
}

// A list button: a dark plate with an outline (lit for the highlighted item), a square for the
// item's icon or swatch, a label and a lock badge. `onClick` runs on a click or Enter.
struct ListButtonParts {
    engine::GameObject* root = nullptr;
    engine::Image* background = nullptr;
    engine::Image* mark = nullptr;  // the highlight bar
    engine::Image* icon = nullptr;
    engine::Text* label = nullptr;
    engine::GameObject* lock = nullptr;
};
ListButtonParts BuildListButton(engine::GameObject& root, float width, float height,
                                std::function<void()> onClick);

}  // namespace skirmish
