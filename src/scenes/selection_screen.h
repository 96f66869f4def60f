#pragma once

#include <functional>
#include <string>

#include "loadout/unlock_controls.h"
#include "platform/core/color.h"

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
class Image;
class Text;
}  // namespace engine
class Loading;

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
