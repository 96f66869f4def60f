#pragma once

#include "platform/core/component.h"

namespace skirmish::engine {

// The root of a set of widgets. On screen, widgets are laid out in reference pixels and the
// whole canvas is scaled by the screen's height over referenceHeight, so a HUD made for 720 rows
// reads the same at 1080. In the world, one reference pixel is kWorldPixel metres on the
// canvas's object (name tags, health bars). Canvases draw in sortingOrder, lowest first.
//
// A root object that carries a UiRect and no Canvas counts as a screen canvas with the defaults;
// a text or image on an object with neither a canvas above it nor a UiRect of its own is a loose
// world label, drawn centred on its object (floating damage numbers).
class Canvas : public Component {
public:
    static constexpr float kWorldPixel = 0.01f;  // metres per reference pixel in the world

    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;
    float referenceHeight = 720.0f;
    // A full-screen card over everything (an ad): while one is on screen, the keyboard and
    // controller focus moves only among its buttons, never to the screen beneath.
    bool modal = false;
};

}  // namespace skirmish::engine
