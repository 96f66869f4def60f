#pragma once

namespace skirmish::engine {

class Engine;

// Whether anything looks at this engine's frames: a window, a screenshot, a test that reads
// what would be drawn. Components whose only work is to feed drawing (posing a body, laying out
// a health bar or a map marker) skip that work while nobody looks, and catch up from their
// current state the moment somebody does. Game logic never reads this: a match plays the same
// whether it is drawn or not.
//
// A per-engine facility: `engine.Facility<Presentation>()`. Frames are taken to be looked at
// unless a run says otherwise (the headless match does).
class Presentation {
public:
    explicit Presentation(Engine&) {}

    bool watched() const { return watched_; }
    void SetWatched(bool watched) { watched_ = watched; }

private:
    bool watched_ = true;
};

}  // namespace skirmish::engine
