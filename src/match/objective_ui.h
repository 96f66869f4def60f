#pragma once

#include <string>

#include "data/objective_type.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

struct ObjectiveInfo;

// One objective counter on the campaign HUD: the objective's icon, how often its kind of
// happening has been seen and the target. It counts every objective event of its own kind while
// it is enabled, past the target too; a counter that was never given an objective keeps the
// value and target it was made with (0 and 0, so it counts as met).
class ObjectiveUI : public engine::Component {
public:
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> targetText;
    // What the objective counts, in the player's words ("HEADSHOTS"); optional.
    engine::Ref<engine::Text> captionText;
    engine::Ref<engine::GameObject> _tick;  // not shown by anything yet
    int _value = 0;
    int _target = 0;
    ObjectiveType oType = ObjectiveType::kills;

    void OnEnable() override;
    void OnDisable() override;

    // The words a player reads for what an objective of `type` counts.
    static std::string Caption(ObjectiveType type);

    // Shows `o`: its icon and target, a value of 0, and counts its kind from now on.
    void InitObjectiveUI(const ObjectiveInfo& o);
    void UpdateUI();
    void OnObjectiveEventHappened(ObjectiveType o);

    // The objective is met: the value has reached the target.
    bool Met() const { return _value >= _target; }

private:
    engine::Subscription objectiveSub_;
};

}  // namespace skirmish
