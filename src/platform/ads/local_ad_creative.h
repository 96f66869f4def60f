#pragma once

#include <string>

#include "platform/core/color.h"

namespace skirmish::engine {

// One card the local ad network serves: a picture of our own (assets/sprites/<sprite>.png), a
// headline, a line of text and an accent colour. The game hands the network its list.
struct LocalAdCreative {
    std::string name;      // for logs and tests
    std::string headline;  // large, under the picture
    std::string body;      // one line under the headline
    std::string sprite;    // the card's picture, 16:9
    Color color = colors::white;
};

}  // namespace skirmish::engine
