#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component_type.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/type_slot.h"

namespace skirmish::engine {

class RoutineScheduler;

// Something that advances with the physics step (the physics world): called once per fixed step,
// after every FixedUpdate, and expected to deliver its contact callbacks before it returns.
class FixedStepper {
public:
    virtual ~FixedStepper() = default;
    virtual void StepPhysics(double fixedDeltaTime) = 0;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load. Progress reaches 0.9 once the scene is built and 1 when
// it is live; with allowSceneActivation false the load waits at 0.9.
struct AsyncOperation {
    int buildIndex = -1;
    float progress = 0.0f;
    bool isDone = false;
    bool failed = false;
    bool allowSceneActivation = true;
};

using SceneBuilder = std::function<void(Scene& scene)>;

struct EngineConfig {
    std::uint32_t seed = 0;
    double headlessFrameTime = 1.0 / 60.0;  // the frame length used by Tick() without argument
};

// One running game: scenes, clocks, the random generator, routines and the frame loop.
//
// Frame order: fixed steps (FixedUpdate -> physics step and contact callbacks -> routines waiting
// for the physics step) -> Update -> routines waiting for seconds, the next frame or a condition
// -> LateUpdate -> render -> routines waiting for the end of the frame -> deferred destroys and
// scene activation. Objects and components run in creation order, so runs are reproducible.
//
// On each thread, the most recently constructed engine that is still alive there is the current
// one: the static helpers (Time, Random, Instantiate, Destroy, ...) and the game's class-wide
// state act on it. While an engine runs a frame, one of its components' hooks or its own
// teardown, it is current for that time, so an older engine ticked beside a newer one still
// reaches its own state. An engine is made, run and destroyed on one thread.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // --- frames
    void Tick();  // one frame of the configured headless length
    void Tick(double realDeltaSeconds);
    void RunFrames(int frames);
    // Runs frames until `seconds` of real time have passed (at least one frame).
    void RunRealSeconds(double seconds);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RandomGenerator& random() { return random_; }
    // Draws that never change an outcome (see CosmeticRandom): drawing them or not leaves
    // random() where it was.
    RandomGenerator& cosmeticRandom() { return cosmeticRandom_; }
    RoutineScheduler& routines() { return *routines_; }

    // A per-engine facility (physics world, input state, navigation mesh, ...): made on first
    // use as T(Engine&), and destroyed with the engine after its scenes have been unloaded, so
    // components can still reach it from their OnDisable and OnDestroy.
    template <typename T>
    T& Facility() {
        const std::size_t slot = TypeSlot<T>();
        if (slot < facilitySlots_.size() && facilitySlots_[slot]) {
            return *static_cast<T*>(facilitySlots_[slot]);
        }
        return *static_cast<T*>(AddFacility(slot, typeid(T), [](Engine& engine) {
            return std::static_pointer_cast<void>(std::make_shared<T>(engine));
        }));
    }
    template <typename T>
    T* FindFacility() const {
        const std::size_t slot = TypeSlot<T>();
        return slot < facilitySlots_.size() ? static_cast<T*>(facilitySlots_[slot]) : nullptr;
    }

    void AddFixedStepper(FixedStepper* stepper);
    void RemoveFixedStepper(FixedStepper* stepper);
    void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }
    // Runs at the start of every frame, once the clocks have advanced and before any component:
    // for what must be taken at one fixed point of the frame, whoever asks for it first. Input
    // is: the autopilot decides when it is polled, so a window's extra reader would otherwise
    // move that moment and change the match.
    void AddFrameStartHook(std::function<void()> hook) { frameStart_.push_back(std::move(hook)); }

    // --- scenes
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool IsSceneRegistered(int buildIndex) const;
    // Starts loading a registered scene; it is built and activated at the end of a frame. A
    // builder that throws fails the operation (with a warning) and the open scenes stay.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Makes an unregistered, empty scene live at once (tests and tools build into it directly).
    Scene& CreateLiveScene(std::string name, int buildIndex = -1);
    Scene& activeScene();
    Scene& persistentScene() { return *persistent_; }
    std::vector<Scene*> loadedScenes() const;
    Event<Scene&> sceneLoaded;

    // --- objects
    // A new empty object in the scene being built, else in the active scene.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Null, with a warning, when the template has no recipe or its recipe throws. This form
    // places the new object in world space (position and rotation are world values, also under
    // a parent).
    GameObject* Instantiate(const ObjectTemplate& recipe, const glm::vec3& position,
                            const glm::quat& rotation, Transform* parent = nullptr);
    // This form places it at the parent's origin and rotation (the world origin without one).
    GameObject* Instantiate(const ObjectTemplate& recipe, Transform* parent = nullptr);
    // Destroyed at the end of this frame (or of the first frame `delay` scaled seconds later).
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitComponents<T>(includeInactive, [&found](T* t) {
            found = t;
            return false;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitComponents<T>(includeInactive, [&found](T* t) {
            found.push_back(t);
            return true;
        });
        return found;
    }
    // Active objects only, as a game expects of a tag search.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    struct ComponentEntry {
        Component* component;
        LifeTokenPtr token;
    };
    struct PendingDestroy {
        Ref<GameObject> object;
        double due;
    };
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> operation;
        LoadSceneMode mode;
        std::unique_ptr<Scene> scene;  // built, waiting for activation
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };

    // The live components of one type (and its subtypes), in creation order: built on the
    // type's first search, then kept up to date as components join and die. Searching a type
    // then costs a walk over its own components instead of a cast of every component.
    struct TypedEntry {
        Component* component;
        void* typed;  // the component as a T*, stored type-erased
        LifeTokenPtr token;
    };
    struct TypeIndex {
        void* (*cast)(Component*);  // the component as a T*, or null when it is no T
        std::vector<TypedEntry> entries;
    };
    template <typename T>
    const TypeIndex& IndexOf() const {
        const std::size_t slot = TypeSlot<T>();
        if (slot < typeIndex_.size() && typeIndex_[slot]) {
            return *typeIndex_[slot];
        }
        return BuildIndex(slot, [](Component* c) -> void* {
            return static_cast<void*>(dynamic_cast<T*>(c));
        });
    }
    const TypeIndex& BuildIndex(std::size_t slot, void* (*cast)(Component*)) const;

    // Calls visit(T*) for live components of type T in creation order while it returns true.
    template <typename T, typename Visit>
    void VisitComponents(bool includeInactive, Visit visit) const {
        for (const TypedEntry& entry : IndexOf<T>().entries) {
            if (!entry.token->alive) {
                continue;
            }
            if (!entry.component->destroyed() &&
                (includeInactive || entry.component->gameObject().activeInHierarchy()) &&
                !visit(static_cast<T*>(entry.typed))) {
                return;
            }
        }
    }
    // Makes the template's tree under parent; place sets the root's transform before the
    // recipe runs.
    GameObject* Build(const ObjectTemplate& recipe, Transform* parent,
                      const std::function<void(Transform&)>& place);
    void Register(Component* component, unsigned frameHooks);
    bool lifecycleSuspended() const { return constructionDepth_ > 0; }
    void RunPendingStarts();
    void RunFixedSteps();
    template <void (Component::*Hook)()>
    void ForEachActive(const std::vector<ComponentEntry>& visited, const char* hookName);
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void ProcessSceneLoads();
    void UnloadScene(Scene& scene);
    void CompactComponents();
    std::vector<GameObject*> AllObjects() const;

    EngineConfig config_;
    TimeState time_;
    RandomGenerator random_;
    RandomGenerator cosmeticRandom_;
    std::unique_ptr<RoutineScheduler> routines_;
    double fixedAccumulator_ = 0.0;
    std::vector<FixedStepper*> steppers_;
    std::function<void()> render_;
    std::vector<std::function<void()>> frameStart_;

    std::vector<ComponentEntry> components_;
    // The components that override each per-frame hook, in creation order.
    std::vector<ComponentEntry> fixedUpdaters_;
    std::vector<ComponentEntry> updaters_;
    std::vector<ComponentEntry> lateUpdaters_;
    mutable std::vector<std::unique_ptr<TypeIndex>> typeIndex_;  // by TypeSlot
    std::vector<ComponentEntry> unstarted_;  // in creation order
    // Set when a component joins or is enabled: only then can a waiting one become ready to
    // start, so a frame without either skips the scan of the waiting list.
    bool startsMayRun_ = false;
    std::size_t deadComponents_ = 0;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    int constructionDepth_ = 0;
    std::vector<Ref<GameObject>> constructedRoots_;

    std::map<int, SceneEntry> registry_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<PendingLoad> pendingLoads_;

    // Makes the facility of `type` unless it exists, and files it under its slot.
    void* AddFacility(std::size_t slot, std::type_index type,
                      std::shared_ptr<void> (*make)(Engine&));

    struct FacilityEntry {
        std::type_index type;
        std::size_t slot;
    };
    std::map<std::type_index, std::shared_ptr<void>> facilities_;
    std::vector<FacilityEntry> facilityOrder_;  // destroyed newest first
    // The live facilities by TypeSlot (null: none), so that reaching one (the physics world
    // from every query) is an index, not a search of the map.
    std::vector<void*> facilitySlots_;

    Engine* previous_ = nullptr;
};

// Makes `engine` the current one on this thread for the scope's life, then restores the one
// that was current before.
class CurrentEngineScope {
public:
    explicit CurrentEngineScope(Engine& engine);
    ~CurrentEngineScope();
    CurrentEngineScope(const CurrentEngineScope&) = delete;
    CurrentEngineScope& operator=(const CurrentEngineScope&) = delete;

private:
    Engine* outer_;
};

// The current engine's operations, in the spelling game code expects.
GameObject* Instantiate(const ObjectTemplate& recipe, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);
GameObject* Instantiate(const ObjectTemplate& recipe, Transform* parent = nullptr);
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

}  // namespace skirmish::engine
