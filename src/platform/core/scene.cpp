/*
 * Owns a scene's objects in one flat list in creation order, whatever their depth; the hierarchy
 * itself lives in the transforms' parent and child pointers. CreateObject and Adopt append to the
 * list, and Release hands ownership back to the caller. Lookups scan the list from the front, so
 * among equal names the oldest entry wins.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace skirmish::engine {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    if (parent && &parent->gameObject().scene() != this) {
        Log::Warning("Scene '" + name_ + "': parent '" + parent->gameObject().name() +
                     "' of new object '" + name + "' is in another scene; made it a root");
        parent = nullptr;
    }
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) {
        // Both directions are linked by hand and must agree. Touch gives the child a fresh stamp,
        // so no world value remembered without the parent is used again.
        raw->transform_.parent_ = parent;
        raw->transform_.Touch();
        parent->children_.push_back(&raw->transform_);
    }
    raw->RefreshActive();
    return raw;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->transform().parent()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name() == name && !object->destroyed()) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::GoLive() {
    // Set before the refresh, so that whatever RefreshActive runs already sees a live scene.
    live_ = true;
    // Creation order: a scene's objects wake in the order its builder made them.
    std::vector<GameObject*> roots = rootObjects();
    // The roots are a snapshot: objects created during the loop neither disturb it nor are visited
    // by it.
    for (GameObject* root : roots) {
        root->RefreshActive();
    }
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [object](const auto& owned) { return owned.get() == object; });
    if (it == objects_.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    // The slot is already empty, so erasing destroys no object, and the others keep their order.
    objects_.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    // Moves this object alone; its children and its parent link are not touched here.
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

}  // namespace skirmish::engine
