/*
 * Switches a component on and off, runs its life-cycle hooks and forwards other requests to the
 * owning object and its engine. The enable flags are shared with Engine, which also clears
 * enableNotified_ when it destroys a component, so OnEnable and OnDisable stay paired. owner_ is
 * null during construction, so transform(), engine() and the routine calls must wait until the
 * component is attached.
 */
#include "platform/core/component.h"

#include <exception>
#include <string>

#include "platform/core/asset_failures.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/routine/routine.h"

namespace skirmish::engine {

Component::~Component() {
    // The token is shared and outlives the component, so lists that still hold an entry can test
    // it without touching freed memory.
    token_->alive = false;
}

bool Component::destroyed() const {
    return !token_->alive || destroyRequested_ || (owner_ && owner_->destroyed());
}

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Before Awake only the flag is stored; testing awoken_ first also keeps a null owner_ from
    // being read.
    if (!awoken_ || !owner_->activeInHierarchy() || destroyRequested_) {
        return;
    }
    if (enabled && !enableNotified_) {
        // Set before the hook runs, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enableNotified_ = true;
        // The engine skips its list of unstarted components while this is false, so a component
        // enabled late would otherwise wait for its Start.
        engine().startsMayRun_ = true;
        Invoke(&Component::OnEnable, "OnEnable");
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        Invoke(&Component::OnDisable, "OnDisable");
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && owner_->activeInHierarchy() && !owner_->destroyed();
}

void Component::Invoke(void (Component::*hook)(), const char* hookName) {
    // A hook reaches its own engine's class-wide state, whichever engine is current outside.
    const CurrentEngineScope running(engine());
    try {
        (this->*hook)();
    } catch (...) {
        ReportHookFailure(hookName, std::current_exception());
    }
}

void Component::ReportHookFailure(const char* hookName, std::exception_ptr failure) const {
    std::string what = "an unknown exception";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Warning("'" + owner_->name() + "' " + hookName + " threw: " + what);
    owner_->engine().Facility<AssetFailures>().Note(failure);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    engine().routines().StopAllOf(*this);
}

}  // namespace skirmish::engine
