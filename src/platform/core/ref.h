#pragma once

#include <memory>

#include "platform/core/life_token.h"

namespace skirmish::engine {

// A reference to another object or component. It reads as empty once its target is destroyed,
// so a holder never touches freed memory: a destroyed instance counts as none.
// T must expose `const LifeTokenPtr& lifeToken() const` (GameObject and Component do).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target_(other.target_), token_(other.token_) {}

    void Reset(T* target = nullptr) {
        target_ = target;
        token_ = target ? target->lifeToken() : nullptr;
    }

    T* get() const { return token_ && token_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    template <typename U>
    friend class Ref;

    T* target_ = nullptr;
    LifeTokenPtr token_;
};

}  // namespace skirmish::engine
