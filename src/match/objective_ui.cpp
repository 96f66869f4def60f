/*
 * Shows one objective as a caption, a count and a target, and counts by listening to the game's
 * objective events. InitObjectiveUI chooses the objective kind; from then on each event of that
 * kind adds one while the component is enabled.
 */
#include "match/objective_ui.h"

#include <string>

#include "data/missions.h"
#include "match/game_manager.h"

namespace skirmish {

void ObjectiveUI::OnEnable() {
    // The handler captures this, so the subscription is held in a member and dropped in OnDisable;
    // events raised while disabled are not counted.
    objectiveSub_ = GameManager::OnObjectiveEvent().Subscribe(
        [this](ObjectiveType o) { OnObjectiveEventHappened(o); });
}

void ObjectiveUI::OnDisable() {
    objectiveSub_.Reset();
}

std::string ObjectiveUI::Caption(ObjectiveType type) {
    switch (type) {
        case ObjectiveType::kills:
            return "KILLS";
        case ObjectiveType::headshots:
            return "HEADSHOTS";
        case ObjectiveType::grenadeKills:
            return "GRENADE KILLS";
        case ObjectiveType::scoreStreakUsed:
            return "STREAKS USED";
        case ObjectiveType::medikitsUsed:
            return "MEDIKITS USED";
        case ObjectiveType::destroyVehicles:
            return "VEHICLES DESTROYED";
        case ObjectiveType::moreThan50hp:
            return "FINISH ABOVE 50 HP";
    }
    // Reached only by a kind without a case above, which then shows its type name.
    return std::string(ObjectiveTypeName(type));
}

void ObjectiveUI::InitObjectiveUI(const ObjectiveInfo& o) {
    if (_icon) {
        _icon->sprite = o._objective._icon;
    }
    _target = o.targetValue;
    // Counting starts again from zero, so initialising a counter a second time discards its
    // progress.
    _value = 0;
    oType = o._objective._objectiveType;
    if (captionText) {
        captionText->text = Caption(oType);
    }
    UpdateUI();
}

void ObjectiveUI::UpdateUI() {
    if (valueText) {
        valueText->text = std::to_string(_value);
    }
    if (targetText) {
        targetText->text = std::to_string(_target);
    }
}

void ObjectiveUI::OnObjectiveEventHappened(ObjectiveType o) {
    if (o != oType) {
        return;
    }
    // The count is not capped at the target: 12 kills against a target of 10 show as 12.
    ++_value;
    UpdateUI();
}

}  // namespace skirmish
