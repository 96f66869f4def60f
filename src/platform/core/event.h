#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace skirmish::engine {

class Subscription;

namespace detail {
// The listener list lives behind a shared pointer so that a subscription can outlive its event.
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Disconnects its listener when destroyed or reset (RAII). Move-only.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, std::uint64_t id)
        : core_(std::move(core)), id_(id) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto core = core_.lock(); core && id_ != 0) {
            core->Remove(id_);
        }
        core_.reset();
        id_ = 0;
    }
    bool connected() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::EventCore> core_;
    std::uint64_t id_ = 0;
};

// A typed multicast event. Listeners run in the order they were added. Adding or removing
// listeners while the event is being raised is safe: a listener added during a dispatch first
// hears the next one, and a listener removed during a dispatch is not called afterwards.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const std::uint64_t id = core_->Add(std::move(listener));
        return Subscription(core_, id);
    }

    void Invoke(Args... args) const {
        // Keep the core alive even if a listener destroys the object that owns this event.
        std::shared_ptr<Core> core = core_;
        ++core->dispatchDepth;
        const std::size_t count = core->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (core->entries[i].id == 0) {
                continue;
            }
            // Copy: the listener may remove itself (and so its function) while it runs.
            Listener listener = core->entries[i].listener;
            listener(args...);
        }
        if (--core->dispatchDepth == 0) {
            core->Compact();
        }
    }

    bool HasListeners() const {
        for (const auto& entry : core_->entries) {
            if (entry.id != 0) {
                return true;
            }
        }
        return false;
    }
    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& entry : core_->entries) {
            n += entry.id != 0 ? 1 : 0;
        }
        return n;
    }
    void Clear() {
        for (auto& entry : core_->entries) {
            entry.id = 0;
        }
        if (core_->dispatchDepth == 0) {
            core_->Compact();
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener listener;
    };
    struct Core : detail::EventCore {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
        int dispatchDepth = 0;

        std::uint64_t Add(Listener listener) {
            entries.push_back(Entry{nextId, std::move(listener)});
            return nextId++;
        }
        void Remove(std::uint64_t id) override {
            for (auto& entry : entries) {
                if (entry.id == id) {
                    entry.id = 0;
                }
            }
            if (dispatchDepth == 0) {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
        }
    };

    std::shared_ptr<Core> core_;
};

}  // namespace skirmish::engine
