#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <optional>
#include <string>

#include "platform/core/asset_failures.h"
#include "platform/core/log.h"
#include "platform/routine/routine.h"

namespace skirmish::engine {
namespace {
// Per thread: two engines on two threads (a test, a tool) each see only their own state.
thread_local Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 20;
constexpr int kMaxDestroyPasses = 16;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(config),
      random_(config.seed),
      cosmeticRandom_(CosmeticSeed(config.seed)),
      routines_(std::make_unique<RoutineScheduler>(*this)) {
    persistent_ = std::make_unique<Scene>(*this, -1, "DontDestroyOnLoad");
    persistent_->live_ = true;
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    {
        // Components leaving unsubscribe from this engine's class-wide events, also when a
        // newer engine is the current one.
        const CurrentEngineScope tearingDown(*this);
        // Tear down with the usual calls so that listeners unsubscribe from class-wide events.
        for (auto& scene : scenes_) {
            UnloadScene(*scene);
        }
        UnloadScene(*persistent_);
        routines_->StopEverything();
        // One at a time, newest first: a facility going may still reach an older one.
        while (!facilityOrder_.empty()) {
            const FacilityEntry newest = facilityOrder_.back();
            facilityOrder_.pop_back();
            auto it = facilities_.find(newest.type);
            if (it == facilities_.end()) {
                continue;
            }
            const std::shared_ptr<void> going = std::move(it->second);
            facilities_.erase(it);
            facilitySlots_[newest.slot] = nullptr;
        }
    }
    // Leave the chain of current engines whole, whichever order engines die in: the newest
    // living one stays current, and none keeps a pointer to this one.
    if (g_current == this) {
        g_current = previous_;
    } else {
        for (Engine* e = g_current; e; e = e->previous_) {
            if (e->previous_ == this) {
                e->previous_ = previous_;
                break;
            }
        }
    }
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() {
    return g_current;
}

CurrentEngineScope::CurrentEngineScope(Engine& engine) : outer_(g_current) {
    g_current = &engine;
}

CurrentEngineScope::~CurrentEngineScope() {
    g_current = outer_;
}

// ---------------------------------------------------------------- frames

void Engine::Tick() {
    Tick(config_.headlessFrameTime);
}

void Engine::Tick(double realDeltaSeconds) {
    const CurrentEngineScope running(*this);
    const double real = std::max(0.0, realDeltaSeconds);
    const double clamped = std::min(real, time_.maximumDeltaTime);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;
    fixedAccumulator_ += time_.deltaTime;

    for (const auto& hook : frameStart_) {
        hook();
    }
    RunPendingStarts();
    RunFixedSteps();
    RunPendingStarts();
    ForEachActive<&Component::Update>(updaters_, "Update");
    routines_->ResumeAfterUpdate();
    ForEachActive<&Component::LateUpdate>(lateUpdaters_, "LateUpdate");
    if (render_) {
        render_();
    }
    routines_->ResumeEndOfFrame();
    ProcessDestroys();
    ProcessSceneLoads();
    CompactComponents();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Tick();
    }
}

void Engine::RunRealSeconds(double seconds) {
    const double end = time_.unscaledTime + seconds - kTimeEpsilon;
    do {
        Tick();
    } while (time_.unscaledTime < end);
}

void Engine::RunFixedSteps() {
    int steps = 0;
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime &&
           steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        ForEachActive<&Component::FixedUpdate>(fixedUpdaters_, "FixedUpdate");
        const std::vector<FixedStepper*> steppers = steppers_;
        for (FixedStepper* stepper : steppers) {
            if (std::find(steppers_.begin(), steppers_.end(), stepper) != steppers_.end()) {
                stepper->StepPhysics(time_.fixedDeltaTime);
            }
        }
        routines_->ResumeAfterFixedStep();
        time_.inFixedStep = false;
    }
    if (steps == kMaxFixedStepsPerFrame) {
        fixedAccumulator_ = 0.0;  // a long stall: drop the backlog instead of spiralling
    }
}

void Engine::RunPendingStarts() {
    // Only components that have not started are visited; one that is still disabled or
    // inactive stays in the list for a later frame.
    if (unstarted_.empty() || !startsMayRun_) {
        return;
    }
    startsMayRun_ = false;
    std::vector<ComponentEntry> pending = std::move(unstarted_);
    unstarted_.clear();
    std::vector<ComponentEntry> waiting;
    for (const ComponentEntry& entry : pending) {
        if (!entry.token->alive) {
            continue;
        }
        Component& c = *entry.component;
        if (c.started_) {
            continue;
        }
        if (c.enableNotified_ && c.isActiveAndEnabled()) {
            c.started_ = true;
            c.Invoke(&Component::Start, "Start");
        } else {
            waiting.push_back(entry);
        }
    }
    // Components made by a Start joined unstarted_ meanwhile: keep both.
    waiting.insert(waiting.end(), unstarted_.begin(), unstarted_.end());
    unstarted_ = std::move(waiting);
}

template <void (Component::*Hook)()>
void Engine::ForEachActive(const std::vector<ComponentEntry>& visited, const char* hookName) {
    // Components added during the pass wait for the next one (they have not started yet). The
    // list only grows during a pass, so indices stay valid.
    const std::size_t count = visited.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ComponentEntry& entry = visited[i];
        if (!entry.token->alive) {
            continue;
        }
        Component& c = *entry.component;
        if (c.started_ && c.enableNotified_ && c.isActiveAndEnabled()) {
            try {
                (c.*Hook)();
            } catch (...) {
                c.ReportHookFailure(hookName, std::current_exception());
            }
        }
    }
}

void* Engine::AddFacility(std::size_t slot, std::type_index type,
                          std::shared_ptr<void> (*make)(Engine&)) {
    auto it = facilities_.find(type);
    if (it == facilities_.end()) {
        // Listed before it is made, so that facilities its constructor makes go first.
        facilityOrder_.push_back(FacilityEntry{type, slot});
        std::shared_ptr<void> made = make(*this);
        it = facilities_.emplace(type, std::move(made)).first;
    }
    if (facilitySlots_.size() <= slot) {
        facilitySlots_.resize(slot + 1, nullptr);
    }
    facilitySlots_[slot] = it->second.get();
    return it->second.get();
}

void Engine::AddFixedStepper(FixedStepper* stepper) {
    if (std::find(steppers_.begin(), steppers_.end(), stepper) == steppers_.end()) {
        steppers_.push_back(stepper);
    }
}

void Engine::RemoveFixedStepper(FixedStepper* stepper) {
    std::erase(steppers_, stepper);
}

// ---------------------------------------------------------------- objects

void Engine::Register(Component* component, unsigned frameHooks) {
    const ComponentEntry entry{component, component->lifeToken()};
    components_.push_back(entry);
    if (frameHooks & kFixedUpdateHook) {
        fixedUpdaters_.push_back(entry);
    }
    if (frameHooks & kUpdateHook) {
        updaters_.push_back(entry);
    }
    if (frameHooks & kLateUpdateHook) {
        lateUpdaters_.push_back(entry);
    }
    for (const auto& index : typeIndex_) {
        if (!index) {
            continue;
        }
        if (void* typed = index->cast(component)) {
            index->entries.push_back(TypedEntry{component, typed, entry.token});
        }
    }
    unstarted_.push_back(entry);
    startsMayRun_ = true;
}

const Engine::TypeIndex& Engine::BuildIndex(std::size_t slot, void* (*cast)(Component*)) const {
    if (typeIndex_.size() <= slot) {
        typeIndex_.resize(slot + 1);
    }
    auto index = std::make_unique<TypeIndex>();
    index->cast = cast;
    for (const ComponentEntry& entry : components_) {
        // A dead entry's component may already be freed: never cast it.
        if (!entry.token->alive) {
            continue;
        }
        if (void* typed = cast(entry.component)) {
            index->entries.push_back(TypedEntry{entry.component, typed, entry.token});
        }
    }
    typeIndex_[slot] = std::move(index);
    return *typeIndex_[slot];
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    if (parent) {
        return parent->gameObject().scene().CreateObject(std::move(name), parent);
    }
    Scene& target = building_ ? *building_ : activeScene();
    return target.CreateObject(std::move(name));
}

GameObject* Engine::Instantiate(const ObjectTemplate& recipe, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
    return Build(recipe, parent, [&position, &rotation](Transform& placed) {
        placed.SetPosition(position);
        placed.SetRotation(rotation);
    });
}

GameObject* Engine::Instantiate(const ObjectTemplate& recipe, Transform* parent) {
    // A new child starts at its parent's origin and rotation: that is what a template placed
    // under a hand, a muzzle or a label anchor expects.
    return Build(recipe, parent, [](Transform&) {});
}

GameObject* Engine::Build(const ObjectTemplate& recipe, Transform* parent,
                          const std::function<void(Transform&)>& place) {
    if (!recipe) {
        Log::Warning("Instantiate: template '" + recipe.name + "' has no recipe; nothing made");
        return nullptr;
    }
    ++constructionDepth_;
    GameObject* root = CreateObject(recipe.name, parent);
    place(root->transform());
    bool built = true;
    try {
        recipe.build(*root);
    } catch (const std::exception& e) {
        // A recipe that fails (a missing asset, a bad value) makes nothing, and must not leave the
        // life cycle suspended for the rest of the run. Its half-built tree never woke, so it
        // goes at once; what other templates made meanwhile still wakes below.
        built = false;
        Facility<AssetFailures>().Note(e);
        DestroyNow(root);
        Log::Warning("Instantiate: template '" + recipe.name + "' failed to build (" + e.what() +
                     "); nothing made");
    }
    if (built) {
        constructedRoots_.emplace_back(root);
    }
    if (--constructionDepth_ == 0) {
        // Only now does the tree wake, so its components can find each other in Awake. Roots
        // made by nested templates wake too, in the order they were made.
        std::vector<Ref<GameObject>> roots = std::move(constructedRoots_);
        constructedRoots_.clear();
        for (const Ref<GameObject>& made : roots) {
            if (GameObject* o = made.get()) {
                o->RefreshActive();
            }
        }
    }
    return built ? root : nullptr;
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || !object->lifeToken()->alive) {
        return;
    }
    if (delay <= 0.0f) {
        object->destroyRequested_ = true;
    }
    pendingDestroys_.push_back(PendingDestroy{Ref<GameObject>(object), time_.time + delay});
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyed()) {
        return;
    }
    component->destroyRequested_ = true;
    component->owner_->ComponentsChanged();
    pendingComponentDestroys_.emplace_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->destroyed()) {
        return;
    }
    GameObject* root = &object->transform().root()->gameObject();
    if (&root->scene() == persistent_.get()) {
        return;
    }
    // The whole tree moves: collect it first, then move every member.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (Transform* child : o->transform().children()) {
            stack.push_back(&child->gameObject());
        }
    }
    Scene& from = root->scene();
    for (GameObject* o : tree) {
        persistent_->Adopt(from.Release(o));
    }
}

void Engine::ProcessDestroys() {
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        if (pendingDestroys_.empty() && pendingComponentDestroys_.empty()) {
            return;
        }
        std::vector<Ref<Component>> components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (!c) {
                continue;
            }
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->Invoke(&Component::OnDisable, "OnDisable");
            }
            routines_->StopAllOf(*c);
            if (c->awoken_) {
                c->Invoke(&Component::OnDestroy, "OnDestroy");
            }
            c->token_->alive = false;
            ++deadComponents_;
            GameObject* owner = c->owner_;
            std::erase_if(owner->components_, [c](const auto& p) { return p.get() == c; });
            owner->ComponentsChanged();
        }

        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& p : pendingDestroys_) {
            if (!p.object) {
                continue;
            }
            (p.due <= time_.time + kTimeEpsilon ? due : later).push_back(std::move(p));
        }
        pendingDestroys_ = std::move(later);
        for (const PendingDestroy& p : due) {
            if (GameObject* object = p.object.get()) {
                DestroyNow(object);
            }
        }
        // Delayed ones stay pending; only what became due now (or was requested by a destroy
        // hook with no delay) needs another pass.
        const bool moreDue = std::any_of(pendingDestroys_.begin(), pendingDestroys_.end(),
                                         [this](const PendingDestroy& p) {
                                             return p.object && p.due <= time_.time + kTimeEpsilon;
                                         });
        if (!moreDue && pendingComponentDestroys_.empty()) {
            return;
        }
    }
    Log::Warning("Engine: objects kept destroying each other for " +
                 std::to_string(kMaxDestroyPasses) + " passes; the rest waits for next frame");
}

void Engine::DestroyNow(GameObject* object) {
    if (!object->token_->alive) {
        return;
    }
    object->destroyRequested_ = true;
    const std::vector<Transform*> children = object->transform_.children_;
    for (Transform* child : children) {
        DestroyNow(&child->owner_);
    }
    // The hooks below may change the object's component list (AddComponent is refused on a
    // dying object, but a hook may still try), so they walk a snapshot whose tokens say which
    // entries are still alive.
    std::vector<ComponentEntry> dying;
    dying.reserve(object->components_.size());
    for (const auto& owned : object->components_) {
        dying.push_back(ComponentEntry{owned.get(), owned->lifeToken()});
    }
    for (const ComponentEntry& entry : dying) {
        Component* c = entry.component;
        if (entry.token->alive && c->enableNotified_) {
            c->enableNotified_ = false;
            c->Invoke(&Component::OnDisable, "OnDisable");
        }
        if (entry.token->alive) {
            routines_->StopAllOf(*c);
        }
    }
    for (const ComponentEntry& entry : dying) {
        if (!entry.token->alive) {
            continue;
        }
        Component* c = entry.component;
        if (c->awoken_) {
            c->Invoke(&Component::OnDestroy, "OnDestroy");
        }
        c->token_->alive = false;
        ++deadComponents_;
    }
    // A hook may have made a child under this object; it cannot outlive its parent.
    while (!object->transform_.children_.empty()) {
        DestroyNow(&object->transform_.children_.back()->owner_);
    }
    object->token_->alive = false;
    object->activeInHierarchy_ = false;
    if (Transform* parent = object->transform_.parent_) {
        std::erase(parent->children_, &object->transform_);
        object->transform_.parent_ = nullptr;
        object->transform_.Touch();
    }
    // Freed here: every reference now reads empty and the component list skips dead tokens.
    std::unique_ptr<GameObject> owned = object->scene_->Release(object);
}

void Engine::CompactComponents() {
    if (deadComponents_ == 0) {
        return;
    }
    const auto dead = [](const auto& e) { return !e.token->alive; };
    std::erase_if(components_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    for (const auto& index : typeIndex_) {
        if (index) {
            std::erase_if(index->entries, dead);
        }
    }
    deadComponents_ = 0;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (GameObject* o : AllObjects()) {
        if (o->CompareTag(tag) && o->activeInHierarchy() && !o->destroyed()) {
            return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (GameObject* o : AllObjects()) {
        if (o->CompareTag(tag) && o->activeInHierarchy() && !o->destroyed()) {
            found.push_back(o);
        }
    }
    return found;
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> all;
    for (const auto& scene : scenes_) {
        for (const auto& o : scene->objects()) {
            all.push_back(o.get());
        }
    }
    for (const auto& o : persistent_->objects()) {
        all.push_back(o.get());
    }
    return all;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    registry_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

bool Engine::IsSceneRegistered(int buildIndex) const {
    return registry_.count(buildIndex) > 0;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->buildIndex = buildIndex;
    if (!IsSceneRegistered(buildIndex)) {
        Log::Warning("LoadScene: scene " + std::to_string(buildIndex) +
                     " is not registered; staying in the current scene");
        operation->failed = true;
        operation->isDone = true;
        return operation;
    }
    pendingLoads_.push_back(PendingLoad{operation, mode, nullptr});
    return operation;
}

Scene& Engine::CreateLiveScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(*this, buildIndex, std::move(name)));
    Scene& scene = *scenes_.back();
    scene.GoLive();
    if (!active_) {
        active_ = &scene;
    }
    return scene;
}

Scene& Engine::activeScene() {
    if (!active_) {
        return CreateLiveScene("Untitled");
    }
    return *active_;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : scenes_) {
        loaded.push_back(scene.get());
    }
    return loaded;
}

void Engine::ProcessSceneLoads() {
    // A load is built at the end of the frame it was asked in, and activated when allowed.
    std::vector<PendingLoad> loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    std::vector<PendingLoad> waiting;
    for (PendingLoad& load : loads) {
        if (!load.scene) {
            const SceneEntry& entry = registry_.at(load.operation->buildIndex);
            load.scene = std::make_unique<Scene>(*this, load.operation->buildIndex, entry.name);
            building_ = load.scene.get();
            ++constructionDepth_;
            std::optional<std::string> failure;
            try {
                entry.builder(*load.scene);
            } catch (const std::exception& e) {
                failure = e.what();
                Facility<AssetFailures>().Note(e);
            }
            --constructionDepth_;
            constructedRoots_.clear();  // they wake with their scene
            building_ = nullptr;
            if (failure) {
                // A scene that cannot be built (a broken map file) is not loaded: the open scenes
                // stay, and the loading screen sees the failed operation.
                Log::Warning("LoadScene: building scene " +
                             std::to_string(load.operation->buildIndex) + " '" + entry.name +
                             "' failed (" + *failure + "); staying in the current scene");
                UnloadScene(*load.scene);
                load.operation->failed = true;
                load.operation->isDone = true;
                continue;
            }
            load.operation->progress = 0.9f;
        }
        if (!load.operation->allowSceneActivation) {
            waiting.push_back(std::move(load));
            continue;
        }
        if (load.mode == LoadSceneMode::Single) {
            std::vector<std::unique_ptr<Scene>> old = std::move(scenes_);
            scenes_.clear();
            active_ = nullptr;
            for (auto& scene : old) {
                UnloadScene(*scene);
            }
            ProcessDestroys();
            CompactComponents();
        }
        Scene* scene = load.scene.get();
        scenes_.push_back(std::move(load.scene));
        if (load.mode == LoadSceneMode::Single || !active_) {
            active_ = scene;
        }
        scene->GoLive();
        load.operation->progress = 1.0f;
        load.operation->isDone = true;
        sceneLoaded.Invoke(*scene);
    }
    for (PendingLoad& load : waiting) {
        pendingLoads_.push_back(std::move(load));
    }
}

void Engine::UnloadScene(Scene& scene) {
    std::vector<GameObject*> roots = scene.rootObjects();
    for (GameObject* root : roots) {
        DestroyNow(root);
    }
}

// ---------------------------------------------------------------- free helpers

GameObject* Instantiate(const ObjectTemplate& recipe, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    return Engine::Current().Instantiate(recipe, position, rotation, parent);
}
GameObject* Instantiate(const ObjectTemplate& recipe, Transform* parent) {
    return Engine::Current().Instantiate(recipe, parent);
}
void Destroy(GameObject* object, float delay) {
    Engine::Current().Destroy(object, delay);
}
void Destroy(Component* component) {
    Engine::Current().Destroy(component);
}
void DontDestroyOnLoad(GameObject* object) {
    Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace skirmish::engine
