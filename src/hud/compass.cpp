/*
 * Each fixed step reads the player's transform twice: its yaw scrolls the strip's texture window,
 * and its forward vector becomes a heading and then a label. Nothing is updated without a player
 * or while the presentation is not watched.
 */
#include "hud/compass.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/presentation.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace {

// Rounds to the nearest integer, a half to the even neighbour, whatever the floating-point
// rounding mode is: 2.5 -> 2, 3.5 -> 4.
double RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return floor + 1.0;
    }
    if (fraction < 0.5) {
        return floor;
    }
    // Exactly halfway: an even floor is kept and an odd one goes up, so 22.5 degrees (4.5 steps)
    // shows 20, while 27.5 (5.5 steps) shows 30.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace

float Compass::Heading(const glm::vec3& forward) {
    // With x before z, +Z gives 0 and +X gives 90; -X gives -90, which the wrap below turns into
    // 270.
    float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

std::string Compass::HeadingText(float heading) {
    const int h5 = 5 * static_cast<int>(RoundHalfToEven(static_cast<double>(heading) / 5.0));
    switch (h5) {
        case 0:
        // Headings from 357.5 up round to 360 rather than 0, so both values need the letter.
        case 360:
            return "N";
        case 45:
            return "NE";
        case 90:
            return "E";
        case 130:  // the south-east letter sits one step before 135, which shows as a number
            return "SE";
        case 180:
            return "S";
        case 225:
            return "SW";
        case 270:
            return "W";
        default:
            return std::to_string(h5);
    }
}

void Compass::FixedUpdate() {
    engine::GameObject* player = Player.get();
    if (player == nullptr || !engine().Facility<engine::Presentation>().watched()) {
        return;
    }
    const engine::Transform& body = player->transform();
    if (engine::Image* strip = CompassImage.get()) {
        strip->uvRect = {body.localEulerAngles().y / 360.0f, 0.0f, 1.0f, 1.0f};
    }
    if (engine::Text* text = CompassDirectionText.get()) {
        text->text = HeadingText(Heading(body.forward()));
    }
}

}  // namespace skirmish
