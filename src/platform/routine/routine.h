#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/life_token.h"

namespace skirmish::engine {

class Component;
class Engine;
class RoutineScheduler;

namespace detail {
struct RoutineEntry;
}

// A timed routine: a C++20 coroutine owned by a component, resumed by the engine on its main
// thread. Write it as a member function returning Routine and start it with
// Component::StartRoutine(Method(args)).
//
// Pitfalls (g++ 12): never write a capturing lambda coroutine, and never take parameters by
// reference: both dangle after the first wait. Pass by value and use member functions.
// A routine may co_await another Routine; the caller resumes when that one ends.
class Routine {
public:
    struct promise_type {
        detail::RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) {
                handle_.destroy();
            }
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inside the caller's routine until it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept;
    };
    Awaiter operator co_await() && noexcept { return Awaiter{Release()}; }

private:
    Handle handle_;
};

// Names a started routine; it reads as not running once the routine ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> entry) : entry_(std::move(entry)) {}
    std::weak_ptr<detail::RoutineEntry> entry_;
};

namespace detail {

enum class WaitKind {
    None,
    ScaledSeconds,
    RealSeconds,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Until,
};

struct RoutineEntry {
    Component* owner = nullptr;
    LifeTokenPtr ownerToken;
    Routine::Handle root;
    std::vector<Routine::Handle> stack;  // root first, the routine now running last
    WaitKind wait = WaitKind::None;
    double wakeAt = 0.0;
    std::int64_t requestFrame = 0;
    std::uint64_t requestPass = 0;
    std::function<bool()> until;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    RoutineScheduler* scheduler = nullptr;
};

// Base of every wait: records what the routine waits for in its entry.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

}  // namespace detail

// --- waits. Use as `co_await WaitForSeconds(1.5f);`
struct WaitForSeconds : detail::WaitBase {  // scaled time: frozen while timeScale is 0
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};
struct WaitForSecondsRealtime : detail::WaitBase {  // real time: runs on while paused
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};
struct WaitForNextFrame : detail::WaitBase {  // resumes after Update of the next frame
    void await_suspend(Routine::Handle h) const;
};
struct WaitForEndOfFrame : detail::WaitBase {  // resumes after this frame is rendered
    void await_suspend(Routine::Handle h) const;
};
struct WaitForFixedUpdate : detail::WaitBase {  // resumes after the next physics step
    void await_suspend(Routine::Handle h) const;
};
struct WaitUntil : detail::WaitBase {  // tested after Update, from the next frame on
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h) const;
};
struct WaitWhile : detail::WaitBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h) const;
};

// Owns and resumes every routine of one engine, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component& owner);
    void StopEverything();
    std::size_t runningCount() const;

    void ResumeAfterFixedStep();
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();

    Engine& engine() const { return engine_; }

private:
    friend struct WaitForSeconds;
    friend struct WaitForSecondsRealtime;
    friend struct WaitForNextFrame;
    friend struct WaitForEndOfFrame;
    friend struct WaitForFixedUpdate;
    friend struct WaitUntil;
    friend struct WaitWhile;

    void Resume(const std::shared_ptr<detail::RoutineEntry>& entry);
    void RequestStop(detail::RoutineEntry& entry);
    void DestroyFrames(detail::RoutineEntry& entry);
    template <typename Ready>
    void ResumeWhere(Ready ready);
    void Compact();

    Engine& engine_;
    std::vector<std::shared_ptr<detail::RoutineEntry>> entries_;
    std::uint64_t pass_ = 0;  // counts resume passes, so a wait set during one waits for the next
    int resumeDepth_ = 0;
};

}  // namespace skirmish::engine
