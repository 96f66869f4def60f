#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/core/component.h"

namespace skirmish::engine {

// The per-frame hooks a component type overrides. The frame loop visits a component only for
// the hooks it has: most components of a scene (the map's boxes and renderers) have none.
enum FrameHook : unsigned {
    kFixedUpdateHook = 1u << 0,
    kUpdateHook = 1u << 1,
    kLateUpdateHook = 1u << 2,
    kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

namespace detail {
// True only when the name, looked up in T, finds Component's own empty hook: then no class
// between T and Component declares it, so none overrides it. A hook the lookup cannot see (an
// override declared private or protected, an overload) counts as overridden, which is safe.
template <typename T>
constexpr bool KeepsFixedUpdate =
    requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <typename T>
constexpr bool KeepsUpdate =
    requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <typename T>
constexpr bool KeepsLateUpdate =
    requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
}  // namespace detail

template <typename T>
constexpr unsigned FrameHooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    return (detail::KeepsFixedUpdate<T> ? 0u : kFixedUpdateHook) |
           (detail::KeepsUpdate<T> ? 0u : kUpdateHook) |
           (detail::KeepsLateUpdate<T> ? 0u : kLateUpdateHook);
}

}  // namespace skirmish::engine
