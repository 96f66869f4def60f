#pragma once

#include <exception>
#include <optional>
#include <string>

namespace skirmish::engine {

class Engine;

// An engine facility: the first AssetError that a component hook, a template's recipe, a scene
// builder or a routine of the engine threw. The engine survives such a failure and plays on
// without what failed; a headless or screenshot run reads this after each frame and ends there,
// since a match played without its assets would be reported as if it were real.
class AssetFailures {
public:
    explicit AssetFailures(Engine&) {}

    // Keeps the failure's message when it is an AssetError and none was kept before.
    void Note(const std::exception& failure);
    // The same for a failure held as an exception_ptr.
    void Note(const std::exception_ptr& failure);

    // The first asset failure's message (file and field), or empty.
    const std::optional<std::string>& first() const { return first_; }

private:
    std::optional<std::string> first_;
};

}  // namespace skirmish::engine
