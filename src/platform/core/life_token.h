#pragma once

#include <memory>

namespace skirmish::engine {

// Shared by an object (or component) and every reference to it. The owner marks it dead when it
// is destroyed; references keep the token alive, never the object, so they can always ask.
struct LifeToken {
    bool alive = true;
};

using LifeTokenPtr = std::shared_ptr<LifeToken>;

}  // namespace skirmish::engine
