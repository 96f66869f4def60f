#pragma once

#include <exception>

#include "platform/core/life_token.h"

namespace skirmish::engine {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

// Behaviour attached to a GameObject. The engine calls the hooks below in a fixed order (see
// Engine): Awake once when the object is first active, OnEnable each time the component becomes
// active, Start once before its first update, then FixedUpdate / Update / LateUpdate, contact
// callbacks after each physics step, OnDisable, and OnDestroy at the end of the frame in which it
// was destroyed.
class Component {
public:
    Component() : token_(std::make_shared<LifeToken>()) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    const LifeTokenPtr& lifeToken() const { return token_; }
    // True once it, or its object, was asked to be destroyed.
    bool destroyed() const;

    // Timed routines owned by this component. Starting one runs it up to its first wait at once.
    // They stop when the object is deactivated or destroyed, not when only this component is
    // disabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}

private:
    friend class GameObject;
    friend class Engine;

    // Runs one life-cycle hook. A hook that throws is logged with its object and hook name and
    // the frame goes on, as the game expects of its engine: one broken component must not end
    // the run or leave the life cycle half done.
    void Invoke(void (Component::*hook)(), const char* hookName);

public:
    // Logs a hook's exception with the object's name; for facilities that call hooks themselves
    // (the physics world's contact callbacks).
    void ReportHookFailure(const char* hookName, std::exception_ptr failure) const;

private:
    GameObject* owner_ = nullptr;
    LifeTokenPtr token_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
};

}  // namespace skirmish::engine
