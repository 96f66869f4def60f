#pragma once

namespace skirmish::engine {

class Engine;

// What one graphics quality level draws. Each level is visibly different from the next and
// cheaper than it: a lower level pulls the fog and with it the draw distance in, and leaves out
// the sun's shadows. (Drawing the world at fewer pixels and stretching it was tried: on the
// software renderer every picture drawn into a texture and read back costs a wait of its own,
// so a smaller picture cost more than the pixels it saved.)
struct QualityProfile {
    const char* name;   // for the settings panel and the log
    float fogScale;     // the scene's fog distances are multiplied by this
    int shadowMapSize;  // texels a side of the sun's shadow map; 0: no shadows
    float shadowRange;  // metres round the view the sun's shadows reach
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
