#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skirmish::engine {

class Engine;
class GameObject;
class Transform;

// A set of objects loaded together. A scene is built first (objects made, nothing awoken), then
// goes live: from then on its active objects receive their life-cycle calls.
class Scene {
public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLive() const { return live_; }

    // Makes an object in this scene, under `parent` when given (which must be in this scene).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;
    // The first object with this name, at any depth, active or not.
    GameObject* Find(std::string_view name) const;

private:
    friend class Engine;
    friend class GameObject;

    void GoLive();
    std::unique_ptr<GameObject> Release(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object);

    Engine& engine_;
    int buildIndex_;
    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace skirmish::engine
