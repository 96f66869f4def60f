#pragma once

#include <functional>
#include <string>

namespace skirmish::engine {

class GameObject;

// What an editor prefab is: a named recipe that fills a fresh root object with components and
// children. Instantiate runs the recipe and only then awakes the whole tree, so components can
// find each other in Awake.
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace skirmish::engine
