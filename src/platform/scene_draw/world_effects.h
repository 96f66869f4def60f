#pragma once

namespace skirmish::engine {

class Camera;
class DrawList;
class Engine;
class FontAtlas;

// Sprites, lines (tracers) and particle bursts seen by `camera`, as quads in world coordinates:
// lines as ribbons and specks as squares turned towards the camera.
void BuildWorldEffects(Engine& engine, const FontAtlas& font, const Camera& camera, DrawList& list);

}  // namespace skirmish::engine
