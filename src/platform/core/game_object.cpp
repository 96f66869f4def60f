/*
 * Turns changes to a scene object's active flag, parent or component list into Awake, OnEnable and
 * OnDisable calls. SetActive and Reparent end in RefreshActive, which derives the effective state
 * from the object's own flag and its parent's, then walks the components and finally the children.
 * Attach runs the same awake-then-enable steps for a single newcomer. Hooks may re-enter this
 * code, so awoken_ and enableNotified_ are updated before a hook is invoked, and
 * activeInHierarchy_ is read again afterwards.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/routine/routine.h"

namespace skirmish::engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene),
      name_(std::move(name)),
      transform_(*this),
      token_(std::make_shared<LifeToken>()) {}

GameObject::~GameObject() {
    // This runs before the members are destroyed, so a Ref to this object already reads as null
    // while its components are being freed.
    token_->alive = false;
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("GameObject '" + name_ + "': layer " + std::to_string(layer) +
                     " is outside 0-31; kept layer " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // Under an inactive parent only the flag changes: the effective state stays false and no hook
    // runs.
    RefreshActive();
}

bool GameObject::RefuseNewComponent() const {
    if (!destroyed()) {
        return false;
    }
    // A component added now would miss its life cycle, or outlive the object it belongs to.
    Log::Warning("GameObject '" + name_ +
                 "' is being destroyed; AddComponent refused and nothing was added");
    return true;
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned frameHooks) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // Must come before Awake: a remembered "there is none" lookup would otherwise hide the new
    // component from GetComponent inside its own hooks.
    ComponentsChanged();
    engine().Register(raw, frameHooks);
    // On an inactive object the component stays un-awoken until RefreshActive switches the object
    // on.
    if (!activeInHierarchy_ || engine().lifecycleSuspended()) {
        return;
    }
    raw->awoken_ = true;
    raw->Invoke(&Component::Awake, "Awake");
    // Awake may have disabled or destroyed the component, deactivated the object, or caused
    // OnEnable through a nested refresh, so each condition is tested after it.
    if (raw->enabled_ && !raw->enableNotified_ && activeInHierarchy_ && !raw->destroyRequested_) {
        raw->enableNotified_ = true;
        engine().startsMayRun_ = true;
        raw->Invoke(&Component::OnEnable, "OnEnable");
    }
}

void GameObject::Reparent(Transform* parent, bool worldPositionStays) {
    if (parent && &parent->gameObject().scene() != scene_) {
        Log::Warning("GameObject '" + name_ + "': cannot parent it to '" +
                     parent->gameObject().name() + "' of another scene");
        return;
    }
    // The world pose is read while the old parent is still linked; after the relink it would be
    // measured against the new one.
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();
    if (Transform* old = transform_.parent_) {
        std::erase(old->children_, &transform_);
    }
    transform_.parent_ = parent;
    transform_.Touch();
    if (parent) {
        parent->children_.push_back(&transform_);
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
    }
    RefreshActive();
}

void GameObject::RefreshActive() {
    if (engine().lifecycleSuspended() || !token_->alive) {
        return;
    }
    const Transform* parent = transform_.parent_;
    // A root object takes its scene's live state in place of a parent's, so it stays inactive
    // until the scene is live.
    const bool parentActive = parent ? parent->owner_.activeInHierarchy_ : scene_->isLive();
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) {
        return;  // nothing changes below either
    }
    activeInHierarchy_ = now;
    // Indices, not iterators: a hook may add components to this very object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyRequested_) {
            continue;
        }
        if (now) {
            if (!activeInHierarchy_) {
                break;  // a hook deactivated the object again; the nested call disabled the rest
            }
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Invoke(&Component::Awake, "Awake");
            }
            if (c->enabled_ && !c->enableNotified_ && activeInHierarchy_) {
                c->enableNotified_ = true;
                engine().startsMayRun_ = true;
                c->Invoke(&Component::OnEnable, "OnEnable");
            }
        } else {
            if (activeInHierarchy_) {
                break;
            }
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->Invoke(&Component::OnDisable, "OnDisable");
            }
            engine().routines().StopAllOf(*c);
        }
    }
    if (activeInHierarchy_ != now) {
        return;  // changed again inside a hook; that call already walked the children
    }
    // Iterates over a copy, because a child's hooks may reparent objects and so change children_
    // during the loop.
    const std::vector<Transform*> children = transform_.children_;
    for (Transform* child : children) {
        child->owner_.RefreshActive();
    }
}

}  // namespace skirmish::engine
