#pragma once

namespace skirmish::engine {

// Which object a one-per-scene class publishes as its class-wide `instance` when more than one
// is created in an engine. Each such class names its policy next to its `instance()`, so a
// reader sees at the declaration who wins.
enum class InstancePolicy {
    // The first live one stays (a destroyed one, from an earlier scene, counts as none). A second
    // live one is a scene built twice or a stray copy: it is not published, and a warning names
    // both objects.
    FirstLiveWins,
    // Each one created takes over: the newest scene's manager is the one the match talks to.
    LastCreatedWins,
    // A holder that lives across scene changes: the first live one stays, and the copy made
    // each time its scene is loaded again is expected, so it is not published and logs nothing
    // (the class removes it).
    PersistentHolder,
};

}  // namespace skirmish::engine
