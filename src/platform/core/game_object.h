#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/life_token.h"
#include "platform/core/transform.h"
#include "platform/core/type_slot.h"

namespace skirmish::engine {

class Scene;

// A scene object: name, tag, layer (0-31), active flag, a Transform and the components it owns.
// Objects are made by a Scene (Scene::CreateObject) or from a template (Instantiate) and are
// freed by the engine at the end of the frame in which they were destroyed.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    const LifeTokenPtr& lifeToken() const { return token_; }
    bool destroyed() const { return !token_->alive || destroyRequested_; }

    // Adds a component. On a live, active object it is awoken (and enabled) at once. On an
    // object that is destroyed or being destroyed nothing is added: a warning, and null.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        if (RefuseNewComponent()) {
            return nullptr;
        }
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), FrameHooksOf<T>());
        return raw;
    }

    // The first component of type T not being destroyed. The answer is remembered until a
    // component joins, leaves or is marked for destruction: soldiers ask their own parts for
    // one another every frame.
    template <typename T>
    T* GetComponent() const {
        const std::size_t slot = TypeSlot<T>();
        for (const ComponentLookup& known : lookups_) {
            if (known.slot == slot) {
                return static_cast<T*>(known.found);
            }
        }
        T* found = nullptr;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) {
                found = t;
                break;
            }
        }
        lookups_.push_back(ComponentLookup{slot, found});
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) {
                found.push_back(t);
            }
        }
        return found;
    }
    // Searches this object, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component joins, leaves or is marked for destruction: a component
    // that keeps a list of its object's components knows when to look again.
    std::uint64_t componentsStamp() const { return componentsStamp_; }

private:
    friend class Component;
    friend class Engine;
    friend class Scene;
    friend class Transform;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (T* t : GetComponents<T>()) {
            found.push_back(t);
        }
        for (Transform* child : transform_.children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    // A remembered GetComponent answer (found may be null: "there is none").
    struct ComponentLookup {
        std::size_t slot;
        void* found;
    };

    // True, with a warning, when this object is destroyed or being destroyed.
    bool RefuseNewComponent() const;
    void Attach(std::unique_ptr<Component> component, unsigned frameHooks = kAllFrameHooks);
    // Called whenever a component joins, leaves or is marked for destruction.
    void ComponentsChanged() {
        lookups_.clear();
        ++componentsStamp_;
    }
    void Reparent(Transform* parent, bool worldPositionStays);
    // Recomputes activeInHierarchy for this subtree and runs the enable / disable transitions.
    void RefreshActive();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when its scene goes live
    bool destroyRequested_ = false;
    Transform transform_;
    LifeTokenPtr token_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<ComponentLookup> lookups_;
    std::uint64_t componentsStamp_ = 0;
};

}  // namespace skirmish::engine
