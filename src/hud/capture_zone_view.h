#pragma once

#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class MeshRenderer;
class Text;
}  // namespace engine

// Who holds the capture zone this moment: the side with more living combatants inside.
enum class ZoneHolder { Nobody, Team1, Team2, Contested };

ZoneHolder HolderOf(int team1Inside, int team2Inside);

// Shows domination's capture zone to the player: its border on the ground and the flag over
// it take the colour of the side that holds the zone (grey while empty, white and gold while
// contested), and the HUD line under the score bars says who holds it and how many of each side
// stand inside.
class CaptureZoneView : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> painted;  // border pieces and the flag
    engine::Ref<engine::Text> statusText;
    engine::Color team1Color{0.2f, 0.6f, 1.0f, 1.0f};
    engine::Color team2Color{1.0f, 0.25f, 0.2f, 1.0f};

    void Update() override;

    ZoneHolder holder() const { return holder_; }

private:
    ZoneHolder holder_ = ZoneHolder::Nobody;
};

}  // namespace skirmish
