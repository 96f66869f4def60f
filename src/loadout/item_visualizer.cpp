/*
 * Presents unlocked items one after another. DisplayReward queues them and starts the OpenCrate
 * routine, which for each item resets the crate, opens it, reveals the item and waits until
 * ClosePanel sets isClosed. While running_ is set, new items join the queue of the running routine
 * instead of starting a second one. ShowByKind picks a display stand or a flat picture for the
 * reveal.
 */
#include "loadout/item_visualizer.h"

#include "loadout/crate_animation.h"
#include "platform/core/game_object.h"

namespace skirmish {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(shown);
    }
}

}  // namespace

std::string ItemVisualizer::Headline(const lastUnlockedItem& item) {
    return item._itemtype == unlockeditemtype::other && item._addvalue ? "You Have Received"
                                                                       : "You Have Unlocked";
}

// A value of 500 with the name "Coins" reads "500 Coins"; a value of 1 or less shows the name
// alone.
std::string ItemVisualizer::ShownName(const lastUnlockedItem& item) {
    if (item._itemtype == unlockeditemtype::other && item._value > 1) {
        return std::to_string(item._value) + " " + item._name;
    }
    return item._name;
}

void ItemVisualizer::DisplayReward(std::deque<lastUnlockedItem> queue, bool updateNum) {
    if (queue.empty()) {
        return;
    }
    if (running_) {
        // The total grows with the queue whatever updateNum says: 3 items arriving during a run of
        // 2 make it 5.
        n += static_cast<int>(queue.size());
        for (lastUnlockedItem& item : queue) {
            queue_.push_back(std::move(item));
        }
    } else {
        if (updateNum) {
            n = static_cast<int>(queue.size());
        }
        queue_ = std::move(queue);
    }
    if (_totalItemsText) {
        _totalItemsText->text = std::to_string(n);
    }
    if (running_) {
        return;
    }
    // Set before the routine starts, so a call that comes during the presentation takes the
    // joining branch above.
    running_ = true;
    StartRoutine(OpenCrate());
}

void ItemVisualizer::HideViews() {
    Show(itemUIObject, false);
    Show(_WeaponDisplayer, false);
    Show(_playersDisplayer, false);
    Show(_closeBtn, false);
}

void ItemVisualizer::SetObjectsShown(bool shown) {
    for (const engine::Ref<engine::GameObject>& object : _objects) {
        Show(object, shown);
    }
}

engine::Routine ItemVisualizer::OpenCrate() {
    while (!queue_.empty()) {
        HideViews();
        Show(_Panels, true);
        SetObjectsShown(false);
        if (CrateAnimation* crate = _CrateAnim.get()) {
            crate->gameObject().SetActive(true);  // a stand may have taken its place
            crate->ResetClosed();
        }
        // Copied, not referenced: pop_front destroys the element, and the item is still needed
        // after the waits below.
        const lastUnlockedItem item = queue_.front();
        queue_.pop_front();
        // Reset for each item; a true left from the last close would skip the wait at the end of
        // the loop.
        isClosed = false;
        if (_currentItemText) {
            // Counted after the pop: with a total of 3 and 2 still queued, this is item 1.
            _currentItemText->text = std::to_string(n - static_cast<int>(queue_.size()));
        }
        if (_itemName) {
            _itemName->text = item._name;
        }
        if (_itemUnlockedText) {
            _itemUnlockedText->text.clear();
        }
        co_await engine::WaitForEndOfFrame();
        Show(item._itemtype == unlockeditemtype::weapon      ? weaponCam
             : item._itemtype == unlockeditemtype::character ? characterCam
                                                             : otherCam,
             true);
        co_await engine::WaitForSeconds(1.0f);
        if (CrateAnimation* crate = _CrateAnim.get()) {
            crate->SetTrigger("Open");
        }
        co_await engine::WaitForSeconds(1.0f);
        // Comes about 1.0 s into an opening of 1.2 s, so the item appears while it is still
        // rising. The close button follows half a second later.
        ShowByKind(item);
        co_await engine::WaitForSeconds(0.5f);
        Show(_closeBtn, true);
        // Checked once a frame. The outer loop then looks at the queue again, so items added
        // during this wait are shown in the same run.
        while (!isClosed) {
            co_await engine::WaitForEndOfFrame();
        }
    }
    running_ = false;
}

void ItemVisualizer::ShowByKind(const lastUnlockedItem& item) {
    if (_itemUnlockedText) {
        _itemUnlockedText->text = Headline(item);
    }
    if (_itemName) {
        _itemName->text = ShownName(item);
    }
    // A stand needs both the showOnStand hook and the displayer for this kind; a weapon without
    // _WeaponDisplayer falls back to the flat picture.
    const bool onStand = item._itemtype != unlockeditemtype::other && showOnStand &&
                         (item._itemtype == unlockeditemtype::weapon ? _WeaponDisplayer.get()
                                                                     : _playersDisplayer.get());
    if (onStand) {
        // The displayer is switched on before the hook runs, so the hook works on an active
        // object.
        Show(item._itemtype == unlockeditemtype::weapon ? _WeaponDisplayer : _playersDisplayer,
             true);
        showOnStand(item);
        return;
    }
    if (itemImage) {
        itemImage->sprite = item._sp;
    }
    Show(itemUIObject, true);
}

// Restores the screen behind the panel and releases the waiting routine, which brings the panel
// back if more items are queued.
void ItemVisualizer::ClosePanel() {
    Show(weaponCam, false);
    Show(characterCam, false);
    Show(otherCam, false);
    Show(_Panels, false);
    SetObjectsShown(true);
    isClosed = true;
}

UnlockPresenter ItemVisualizer::Presenter() {
    // Holds a Ref so the presenter can outlive this component, after which calling it does
    // nothing. An unlock presented while idle sets the total to 1.
    return [self = engine::Ref<ItemVisualizer>(this)](const lastUnlockedItem& item) {
        if (ItemVisualizer* v = self.get()) {
            v->DisplayReward({item}, true);
        }
    };
}

}  // namespace skirmish
