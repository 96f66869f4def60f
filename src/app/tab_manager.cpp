/*
 * Shows one panel of a stack and marks its button, starting with tab 0. OpenTab clears the whole
 * row before it sets the chosen entry, so it needs no record of the tab that was open before.
 */
#include "app/tab_manager.h"

namespace skirmish {

namespace {

// Gives nullptr both for an index outside the list and for an unset entry, so callers need a
// single check.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int n) {
    return n >= 0 && n < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(n)].get()
                                                       : nullptr;
}

}  // namespace

void TabManager::Start() {
    OpenTab(0);
}

void TabManager::OpenTab(int n) {
    engine::GameObject* tab = At(tabs, n);
    // Checked before anything is hidden, so a bad index leaves the current tab showing.
    if (!tab) {
        return;
    }
    for (const engine::Ref<engine::GameObject>& other : tabs) {
        if (other) {
            other->SetActive(false);
        }
    }
    tab->SetActive(true);
    engine::Outline* button = At(btns, n);
    if (!button) {
        return;
    }
    if (!btnHighlights.empty()) {
        for (const engine::Ref<engine::GameObject>& highlight : btnHighlights) {
            if (highlight) {
                highlight->SetActive(false);
            }
        }
        if (engine::GameObject* mine = At(btnHighlights, n)) {
            mine->SetActive(true);
        }
        return;
    }
    for (const engine::Ref<engine::Outline>& other : btns) {
        if (other) {
            other->effectColor = defaultColor;
        }
    }
    button->effectColor = highlightColor;
}

}  // namespace skirmish
