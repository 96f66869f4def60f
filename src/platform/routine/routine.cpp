/*
 * Runs coroutines as timed routines on behalf of components. Start gives a coroutine a shared
 * entry and runs it at once up to its first wait; the wait's await_suspend then writes into that
 * entry what has to happen before it goes on. The three Resume passes walk the entries, test those
 * waits and resume the innermost coroutine of a routine whose wait is over. Stops, exceptions and
 * normal ends meet in DestroyFrames, which frees the coroutine frames, while the entry itself
 * stays listed until Compact runs outside any pass.
 */
#include "platform/routine/routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/asset_failures.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace skirmish::engine {

// ---------------------------------------------------------------- coroutine plumbing

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A stopped routine must not go back to its caller, even when the nested one ran to its end.
    // The stack is left whole so that DestroyFrames finds every frame.
    detail::RoutineEntry* entry = h.promise().entry;
    if (entry->stopRequested) {
        return std::noop_coroutine();  // the scheduler destroys the whole stack
    }
    if (std::coroutine_handle<> parent = h.promise().continuation) {
        entry->stack.pop_back();
        return parent;  // the caller's Awaiter::await_resume frees this frame
    }
    // Only the root has no continuation, so its end is the end of the whole routine.
    entry->finished = true;
    return std::noop_coroutine();
}

// The exception goes no further than this: a caller's try block around the co_await does not see
// it, and the pass goes on with the other routines.
void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
        // A routine runs inside its engine's frame, so that engine is the current one.
        if (Engine* engine = Engine::CurrentOrNull()) {
            engine->Facility<AssetFailures>().Note(e);
        }
    } catch (...) {
    }
    std::string ownerName = "?";
    // The owner pointer may dangle once the component is gone, so the token is asked first.
    if (entry && entry->ownerToken && entry->ownerToken->alive) {
        ownerName = entry->owner->gameObject().name();
    }
    Log::Warning("Routine on '" + ownerName + "' stopped by an exception: " + what);
    if (entry) {
        // Makes FinalAwaiter skip the caller and Resume free the whole stack, so a failure in a
        // nested routine ends its callers too.
        entry->stopRequested = true;
    }
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    detail::RoutineEntry* entry = parent.promise().entry;
    child.promise().entry = entry;
    child.promise().continuation = parent;
    // With A awaiting B the stack is [A, B], and a wait inside B is resumed through back(), not
    // through A. Returning the child starts it at once.
    entry->stack.push_back(child);
    return child;
}

void Routine::Awaiter::await_resume() noexcept {
    // Empty when an empty Routine was awaited: await_ready then skipped the suspension and there
    // is no frame to free.
    if (child) {
        child.destroy();
        child = {};
    }
}

bool RoutineHandle::running() const {
    auto entry = entry_.lock();
    return entry && !entry->finished && !entry->stopRequested;
}

// ---------------------------------------------------------------- waits

namespace {
detail::RoutineEntry& EntryOf(Routine::Handle h) {
    return *h.promise().entry;
}

// Stamps the wait with the current frame and pass. Set during pass 8 it carries 8, which
// ResumeWhere skips until pass 9.
void Mark(detail::RoutineEntry& e, detail::WaitKind kind, const TimeState& t, std::uint64_t pass) {
    e.wait = kind;
    e.requestFrame = t.frameCount;
    e.requestPass = pass;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& e = EntryOf(h);
    const TimeState& t = e.scheduler->engine().time();
    Mark(e, detail::WaitKind::ScaledSeconds, t, e.scheduler->pass_);
    // Inside a fixed step the wait counts from the step's own clock. At 10.0 with 1.5 seconds,
    // wakeAt is 11.5; ResumeAfterUpdate compares it with t.time in both cases.
    e.wakeAt = (t.inFixedStep ? t.fixedTime : t.time) + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& e = EntryOf(h);
    const TimeState& t = e.scheduler->engine().time();
    Mark(e, detail::WaitKind::RealSeconds, t, e.scheduler->pass_);
    e.wakeAt = t.unscaledTime + seconds;
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const {
    auto& e = EntryOf(h);
    Mark(e, detail::WaitKind::NextFrame, e.scheduler->engine().time(), e.scheduler->pass_);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    auto& e = EntryOf(h);
    Mark(e, detail::WaitKind::EndOfFrame, e.scheduler->engine().time(), e.scheduler->pass_);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    auto& e = EntryOf(h);
    Mark(e, detail::WaitKind::FixedStep, e.scheduler->engine().time(), e.scheduler->pass_);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& e = EntryOf(h);
    Mark(e, detail::WaitKind::Until, e.scheduler->engine().time(), e.scheduler->pass_);
    e.until = condition;
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    auto& e = EntryOf(h);
    Mark(e, detail::WaitKind::Until, e.scheduler->engine().time(), e.scheduler->pass_);
    // Stored negated, so both condition waits share the Until kind. The condition is copied into
    // the entry.
    e.until = [c = condition] { return !c(); };
}

// ---------------------------------------------------------------- scheduler

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) {
        return {};
    }
    // On refusal the routine parameter still owns the frame and frees it on return.
    if (!owner.gameObject().activeInHierarchy() || owner.destroyed()) {
        Log::Warning("Routine couldn't be started because the object '" +
                     owner.gameObject().name() + "' is inactive or destroyed");
        return {};
    }
    auto entry = std::make_shared<detail::RoutineEntry>();
    entry->owner = &owner;
    entry->ownerToken = owner.lifeToken();
    entry->scheduler = this;
    entry->root = routine.Release();
    // The promise keeps a plain pointer; the entry is allocated on its own, so it stays put when
    // entries_ grows.
    entry->root.promise().entry = entry.get();
    entry->stack.push_back(entry->root);
    entries_.push_back(entry);
    // The first steps run at once, inside the caller.
    ++resumeDepth_;
    // The raised depth keeps a nested Start or pass from compacting entries_ while an outer pass
    // is indexing it.
    Resume(entry);
    --resumeDepth_;
    RoutineHandle handle{entry};
    if (resumeDepth_ == 0) {
        Compact();
    }
    return handle;
}

void RoutineScheduler::Resume(const std::shared_ptr<detail::RoutineEntry>& entry) {
    if (entry->finished || entry->stopRequested || entry->stack.empty()) {
        return;
    }
    entry->running = true;
    entry->wait = detail::WaitKind::None;
    entry->until = nullptr;
    // Returns at the routine's next wait or at its end, after any number of nested routines were
    // entered and left.
    entry->stack.back().resume();
    entry->running = false;
    if (entry->finished || entry->stopRequested) {
        DestroyFrames(*entry);
    }
}

void RoutineScheduler::RequestStop(detail::RoutineEntry& entry) {
    if (entry.finished) {
        return;
    }
    entry.stopRequested = true;
    // A coroutine must not be destroyed while it executes, so a routine that stops itself runs on
    // until its resume returns.
    if (!entry.running) {
        DestroyFrames(entry);
    }
    // A routine that stops itself is destroyed once its resume returns (see Resume).
}

void RoutineScheduler::DestroyFrames(detail::RoutineEntry& entry) {
    // Innermost first: locals of a nested routine go before those of its caller.
    std::vector<Routine::Handle> stack = std::move(entry.stack);
    entry.stack.clear();
    const bool rootOnStack = std::find(stack.begin(), stack.end(), entry.root) != stack.end();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        // Awaiter has no destructor, so destroying a caller's frame does not free its child a
        // second time.
        it->destroy();
    }
    if (!rootOnStack && entry.root) {
        entry.root.destroy();  // finished normally: parked at its final suspension
    }
    entry.root = {};
    entry.finished = true;
    entry.until = nullptr;
}

// A handle that is empty or whose entry is already gone does nothing.
void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto entry = handle.entry_.lock()) {
        RequestStop(*entry);
    }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    // Stopped entries stay in the list, so the indexes hold; a later Compact removes them.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto entry = entries_[i];
        if (entry->owner == &owner && !entry->finished) {
            RequestStop(*entry);
        }
    }
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto entry = entries_[i];
        if (!entry->finished) {
            entry->running = false;  // teardown: nothing is on the call stack any more
            RequestStop(*entry);
        }
    }
    entries_.clear();
}

// A routine whose owner died still counts until it is stopped, which the next pass does if nothing
// else has.
std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const auto& e) { return !e->finished && !e->stopRequested; }));
}

template <typename Ready>
void RoutineScheduler::ResumeWhere(Ready ready) {
    const std::uint64_t thisPass = ++pass_;
    ++resumeDepth_;
    // Routines started during this pass wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a resumed routine may start another, and the growing vector
        // would move its elements.
        std::shared_ptr<detail::RoutineEntry> entry = entries_[i];
        if (entry->finished || entry->stopRequested || entry->running ||
            entry->requestPass >= thisPass) {
            continue;
        }
        // Checked before the condition and the resume, since both may use the dead component.
        if (!entry->ownerToken->alive) {
            RequestStop(*entry);
            continue;
        }
        if (ready(*entry)) {
            Resume(entry);
        }
    }
    --resumeDepth_;
    if (resumeDepth_ == 0) {
        Compact();
    }
}

// Has no frame test, so a routine waiting in a loop resumes after each step even when one frame
// runs several.
void RoutineScheduler::ResumeAfterFixedStep() {
    ResumeWhere(
        [](const detail::RoutineEntry& e) { return e.wait == detail::WaitKind::FixedStep; });
}

void RoutineScheduler::ResumeAfterUpdate() {
    const TimeState& t = engine_.time();
    ResumeWhere([&t](detail::RoutineEntry& e) {
        // A wait of zero seconds asked for in frame 41 therefore ends in frame 42 at the earliest.
        if (e.requestFrame >= t.frameCount) {
            return false;  // never twice in the frame it asked to wait
        }
        switch (e.wait) {
            case detail::WaitKind::ScaledSeconds:
                // The tolerance accepts a clock that rounding left just short of wakeAt, rather
                // than waiting one more frame.
                return t.time + kTimeEpsilon >= e.wakeAt;
            case detail::WaitKind::RealSeconds:
                return t.unscaledTime + kTimeEpsilon >= e.wakeAt;
            case detail::WaitKind::NextFrame:
                return true;
            case detail::WaitKind::Until:
                // An empty condition never becomes ready; the routine then waits until it is
                // stopped.
                return e.until && e.until();
            default:
                return false;
        }
    });
}

// A wait set during Update ends in this same frame; one set during this pass ends in the next such
// pass.
void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere(
        [](const detail::RoutineEntry& e) { return e.wait == detail::WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
    // Goes by finished alone: an entry that is only marked to stop still has frames to free.
    std::erase_if(entries_, [](const auto& e) { return e->finished; });
}

}  // namespace skirmish::engine
