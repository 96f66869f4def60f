#pragma once

#include <deque>
#include <string>
#include <vector>

#include "data/item_catalogue.h"
#include "loadout/unlock_controls.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class CrateAnimation;

// The unlock presentation every grant of the menus ends in: a crate opens for each granted
// item in turn, the item rises on its own view with "You Have Unlocked" (or "You Have Received"
// for a repeatable amount), and the player closes it before the next crate comes. The grant
// itself is stored before the item is handed over, so closing the game half-way loses only the
// rest of the show.
class ItemVisualizer : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _objects;  // hidden while the show is up
    engine::Ref<engine::GameObject> _WeaponDisplayer;       // optional stands; without them the
    engine::Ref<engine::GameObject> _playersDisplayer;      // icon view shows every kind
    engine::Ref<engine::GameObject> weaponCam, characterCam, otherCam;
    engine::Ref<engine::GameObject> itemUIObject;
    engine::Ref<engine::Text> _itemName;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> _totalItemsText, _currentItemText;
    engine::Ref<engine::Text> _itemUnlockedText;
    engine::Ref<engine::GameObject> _Panels;
    engine::Ref<engine::GameObject> _closeBtn;
    engine::Ref<CrateAnimation> _CrateAnim;
    // Puts a weapon or character item on its stand (the stand's owner knows its models).
    std::function<void(const lastUnlockedItem&)> showOnStand;
    int n = 0;
    bool isClosed = false;

    // Shows every item of `queue` in order. `updateNum` starts a new count (the total shown);
    // a queue handed over while a show runs joins its end and the total grows by its length,
    // so nothing granted is ever skipped.
    void DisplayReward(std::deque<lastUnlockedItem> queue, bool updateNum);
    void ClosePanel();
    // The hook the selection screens hand their unlocks to.
    UnlockPresenter Presenter();

    bool showing() const { return running_; }
    // The items still waiting behind the one on show.
    std::size_t waiting() const { return queue_.size(); }
    // What the headline and name say for an item ("You Have Received", "500 Coins").
    static std::string Headline(const lastUnlockedItem& item);
    static std::string ShownName(const lastUnlockedItem& item);

private:
    engine::Routine OpenCrate();
    void ShowByKind(const lastUnlockedItem& item);
    void HideViews();
    void SetObjectsShown(bool shown);

    std::deque<lastUnlockedItem> queue_;
    bool running_ = false;
};

}  // namespace skirmish
