#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/input/touch_input.h"

namespace skirmish {

// A developer's preview of the unlock presentation: pressing X queues every item of `_items`,
// in order, and hands the queue to the item visualizer to show as rewards. `Item` is the unlock
// record the visualizer shows; `showRewards` is the visualizer's entry point (none: X does
// nothing, as in a build without the visualizer).
template <class Item>
class VisualizerTest : public engine::Component {
public:
    std::vector<Item> _items;
    std::function<void(std::deque<Item>)> showRewards;

    void Update() override {
        if (engine::TouchInput::GetKeyDown("X") && showRewards) {
            showRewards(std::deque<Item>(_items.begin(), _items.end()));
        }
    }
};

}  // namespace skirmish
