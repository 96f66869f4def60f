/*
 * Moves a single highlight among the buttons on screen. The eligible buttons and their pixel
 * centres are gathered afresh for each query; what lasts between calls is the focused button and
 * the image colour saved from it. Changes of focus go through Focus, which swaps those two
 * together. Refresh, Move and Confirm first settle the focus against the current list, while Hover
 * and Back act without that step.
 */
#include "platform/scene_draw/ui_focus.h"

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene_draw/ui_draw.h"
#include "platform/scene_draw/ui_pointer.h"
#include "platform/ui/canvas.h"

namespace skirmish::engine {

namespace {

glm::vec2 Unit(UiFocus::Direction direction) {
    switch (direction) {
        case UiFocus::Direction::Up:
            return {0.0f, 1.0f};  // screen pixels count from the bottom
        case UiFocus::Direction::Down:
            return {0.0f, -1.0f};
        case UiFocus::Direction::Left:
            return {-1.0f, 0.0f};
        case UiFocus::Direction::Right:
            return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

}  // namespace

namespace {
// Climbs from the widget's own object towards the root, so the nearest enclosing canvas wins. Null
// when no Canvas is found on the way, as under a root that has only a UiRect.
const Canvas* CanvasOf(const Component& widget) {
    for (const Transform* t = &widget.transform(); t; t = t->parent()) {
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) {
            return c;
        }
    }
    return nullptr;
}
}  // namespace

std::vector<UiFocus::Candidate> UiFocus::Candidates(Engine& engine, glm::ivec2 screenSize) const {
    std::vector<Candidate> found;
    const Canvas* modal = nullptr;  // the topmost modal canvas with a button on screen
    for (Button* button : engine.FindObjectsOfType<Button>()) {
        if (button->navigation == Button::Navigation::Skip || !button->IsInteractable() ||
            EffectiveAlpha(*button) <= 0.0f) {
            continue;
        }
        if (const auto rect = ScreenRectOf(*button, screenSize)) {
            found.push_back({button, {(rect->x + rect->z) * 0.5f, (rect->y + rect->w) * 0.5f}});
            const Canvas* canvas = CanvasOf(*button);
            // The strict comparison keeps the canvas met first when two modal ones share a
            // sortingOrder.
            if (canvas && canvas->modal && (!modal || canvas->sortingOrder > modal->sortingOrder)) {
                modal = canvas;
            }
        }
    }
    // Filtering waits until the loop is over, because the topmost modal canvas is known only once
    // every button has been seen.
    if (modal) {
        std::erase_if(found, [modal](const Candidate& c) { return CanvasOf(*c.button) != modal; });
    }
    return found;
}

void UiFocus::Focus(Button* button) {
    if (button == focused_.get()) {
        return;
    }
    // The old colour must go back before restore_ is overwritten below, or the old button would be
    // given the new one's colour.
    if (Button* old = focused_.get()) {
        if (Image* image = old->gameObject().GetComponent<Image>()) {
            image->color = restore_;
        }
    }
    focused_.Reset(button);
    if (button) {
        if (Image* image = button->gameObject().GetComponent<Image>()) {
            restore_ = image->color;
            image->color = kHighlight;
        }
    }
}

void UiFocus::Clear() {
    Focus(nullptr);
}

void UiFocus::Refresh(Engine& engine, glm::ivec2 screenSize) {
    const std::vector<Candidate> candidates = Candidates(engine, screenSize);
    for (const Candidate& c : candidates) {
        if (c.button == focused_.get()) {
            return;  // still on screen: the player's choice stands
        }
    }
    Button* pick = nullptr;
    for (const Candidate& c : candidates) {
        if (c.button->navigation == Button::Navigation::Default) {
            pick = c.button;
            break;
        }
    }
    if (!pick && !candidates.empty()) {
        pick = candidates.front().button;  // the first one built: screens put theirs first
    }
    // With no candidates pick is still null, which drops the focus and its highlight.
    Focus(pick);
}

void UiFocus::Move(Engine& engine, glm::ivec2 screenSize, Direction direction) {
    // Guarantees a starting point: if nothing valid was focused, this picks the default and the
    // step below is taken from there in the same call.
    Refresh(engine, screenSize);
    const std::vector<Candidate> candidates = Candidates(engine, screenSize);
    glm::vec2 from{0.0f};
    for (const Candidate& c : candidates) {
        if (c.button == focused_.get()) {
            from = c.centre;
        }
    }
    const glm::vec2 way = Unit(direction);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : candidates) {
        const glm::vec2 d = c.centre - from;
        const float along = glm::dot(d, way);
        // A button has to lie at least one pixel ahead, which rules out those level with the
        // focused one or behind it.
        if (c.button == focused_.get() || along < 1.0f) {
            continue;
        }
        // Straight ahead beats a shorter step off to the side.
        const float score = along + 2.0f * std::fabs(d.x * way.y - d.y * way.x);
        // Going Up from (100, 100), a button at (100, 200) scores 100 + 0 = 100, while one at
        // (140, 150) scores 50 + 2 * 40 = 130, so the farther but straight one wins. On a tie the
        // earlier candidate stays.
        if (score < bestScore) {
            bestScore = score;
            best = c.button;
        }
    }
    if (best) {
        Focus(best);
    }
}

void UiFocus::Hover(Engine& engine, glm::ivec2 screenSize, glm::vec2 point) {
    Button* under = ButtonAt(engine, screenSize, point);
    // Pointing at empty space or at a Skip button leaves the focus where it was, so the keys can
    // carry on from there.
    if (under && under->navigation != Button::Navigation::Skip) {
        Focus(under);
    }
}

bool UiFocus::Confirm(Engine& engine, glm::ivec2 screenSize) {
    Refresh(engine, screenSize);
    Button* button = focused_.get();
    return button != nullptr && button->Click();
}

bool UiFocus::Back(Engine& engine, glm::ivec2 screenSize) {
    // Going through Candidates means that, with a modal canvas up, only its own Back button can be
    // found. The first match decides the result, even if its Click returns false.
    for (const Candidate& c : Candidates(engine, screenSize)) {
        if (c.button->navigation == Button::Navigation::Back) {
            return c.button->Click();
        }
    }
    return false;
}

}  // namespace skirmish::engine
