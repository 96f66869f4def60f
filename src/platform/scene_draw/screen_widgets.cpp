/*
 * Turns the engine's live buttons and texts into lists of words and pixel rectangles. Both queries
 * test the widget's own state first, then the rectangle from ScreenRectOf, which gives none for
 * widgets on world canvases. Nothing is cached, so a result describes only the moment of the call.
 */
#include "platform/scene_draw/screen_widgets.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene_draw/ui_draw.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {
namespace {

// Partial overlap is enough: on a screen 800 wide, a min x of 790 can pass but 800 fails. Empty or
// inverted rectangles fail too.
bool OnScreen(const glm::vec4& rect, glm::ivec2 screenSize) {
    return rect.z > 0.0f && rect.w > 0.0f && rect.x < static_cast<float>(screenSize.x) &&
           rect.y < static_cast<float>(screenSize.y) && rect.z > rect.x && rect.w > rect.y;
}

bool Shown(const Component& widget) {
    return widget.enabled() && widget.gameObject().activeInHierarchy() &&
           EffectiveAlpha(widget) > 0.0f;
}

}  // namespace

std::vector<ScreenWidget> VisibleButtons(Engine& engine, glm::ivec2 screenSize) {
    std::vector<ScreenWidget> out;
    for (Button* button : engine.FindObjectsOfType<Button>()) {
        if (!button->IsInteractable() || !Shown(*button)) {
            continue;
        }
        const auto rect = ScreenRectOf(*button, screenSize);
        if (!rect || !OnScreen(*rect, screenSize)) {
            continue;
        }
        // The label stays empty when no shown text is found, and the button is still listed.
        ScreenWidget widget{"", *rect};
        for (const Text* text : button->gameObject().GetComponentsInChildren<Text>()) {
            if (Shown(*text) && !text->text.empty()) {
                widget.text = text->text;
                break;
            }
        }
        out.push_back(std::move(widget));
    }
    return out;
}

std::vector<ScreenWidget> VisibleTexts(Engine& engine, glm::ivec2 screenSize) {
    std::vector<ScreenWidget> out;
    for (Text* text : engine.FindObjectsOfType<Text>()) {
        if (text->text.empty() || !Shown(*text)) {
            continue;
        }
        const auto rect = ScreenRectOf(*text, screenSize);
        if (rect && OnScreen(*rect, screenSize)) {
            out.push_back({text->text, *rect});
        }
    }
    return out;
}

}  // namespace skirmish::engine
