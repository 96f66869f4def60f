#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

struct Missions;

// The mission panel before a campaign level: the selected level's primary objective and its
// first two secondary objectives, as sentences.
class MissionsObjectivesUiFull : public engine::Component {
public:
    // One entry per map; an empty entry is the shipped missions of that map.
    std::vector<std::shared_ptr<const Missions>> _missions;
    std::array<engine::Ref<engine::Text>, 3> objectivesText;

    void Start() override;
};

}  // namespace skirmish
