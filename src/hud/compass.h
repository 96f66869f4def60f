#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The compass strip at the top of the HUD: the strip scrolls one full turn per 360 degrees the
// player turns, and the text beside it names the heading, rounded to 5 degrees.
class Compass : public engine::Component {
public:
    engine::Ref<engine::Image> CompassImage;  // the strip; its texture window is shifted
    engine::Ref<engine::GameObject> Player;   // whose heading is shown
    engine::Ref<engine::Text> CompassDirectionText;

    void FixedUpdate() override;

    // The heading (degrees, 0..360) of a forward direction flattened onto the ground.
    static float Heading(const glm::vec3& forward);
    // What the text shows for a heading: a letter where the compass has one, else the heading
    // rounded to 5 degrees (halves to the even neighbour) as a number.
    static std::string HeadingText(float heading);
};

}  // namespace skirmish
