#pragma once

namespace skirmish::engine {

class Engine;

// What one graphics quality level draws. Each level is visibly different from the next and
// cheaper than it: a lower level draws the world at fewer pixels (the screen's widgets stay
// sharp at the full size), pulls the fog and with it the draw distance in, and leaves out the
// sun's shadows and the smoothing of edges.
struct QualityProfile {
    const char* name;       // for the settings panel and the log
    float renderScale;      // of the drawable's width and height the world is drawn at
    float fogScale;         // the scene's fog distances are multiplied by this
    int antiAliasSamples;   // multisampling of the world's edges; 0: none
    int shadowMapSize;      // texels a side of the sun's shadow map; 0: no shadows
    float shadowRange;      // metres round the view the sun's shadows reach
};

// The platform's graphics quality level, one per engine, as the settings set it: 0 (low) to
// kHighest (high, the default). The renderer reads its profile every frame, so a change shows
// from the next picture.
class GraphicsQuality {
public:
    static constexpr int kLevels = 3;
    static constexpr int kHighest = kLevels - 1;

    explicit GraphicsQuality(Engine&) {}

    // The current engine's.
    static GraphicsQuality& Current();
    // The profile of `level`, clamped to the levels there are.
    static const QualityProfile& ProfileOf(int level);

    int level() const { return level_; }
    const QualityProfile& profile() const { return ProfileOf(level_); }
    // A level outside 0..kHighest is refused with a warning naming it, and the nearest is set.
    void SetLevel(int level);

private:
    int level_ = kHighest;
};

}  // namespace skirmish::engine
