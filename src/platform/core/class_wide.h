#pragma once

#include <typeinfo>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"

namespace skirmish::engine {

// For a class whose only class-wide value is its `instance`.
struct NoClassValues {};

namespace class_wide_detail {
// The warning for a second live instance under FirstLiveWins, naming the class and both objects.
void WarnSecondInstance(const std::type_info& type, const Component& kept,
                        const Component& refused);
}  // namespace class_wide_detail

// What a game class keeps "class-wide": its published `instance` and the values and events that
// go with it (`Values`, default-constructed), one set per engine. The set is one of the current
// engine's facilities, made on first use and destroyed with the engine, so two matches in one
// process (or on two threads) share nothing and a test never sees an earlier test's hub.
//
//   // game_manager.h
//   static constexpr engine::InstancePolicy instancePolicy = engine::InstancePolicy::FirstLiveWins;
//   // game_manager.cpp
//   using Hub = engine::ClassWide<GameManager, HubValues>;
//   engine::Ref<GameManager>& GameManager::instance() { return Hub::instance(); }
//   void GameManager::Awake() { Hub::Claim(*this); ... }
//
// A class with values but no instance (events only) uses values() and never Claim, and then
// needs no policy. Each class has its own set, keyed by T, so two classes with the same Values
// type still share nothing.
template <typename T, typename Values = NoClassValues>
class ClassWide {
public:
    // Made by the engine's facility table; nothing to do with the engine itself.
    explicit ClassWide(Engine& /*owner*/) {}

    static Ref<T>& instance() { return Of(Engine::Current()).instance_; }
    static Values& values() { return Of(Engine::Current()).values_; }
    // The set of a given engine, for code that holds its engine rather than relying on the
    // current one.
    static Values& values(Engine& engine) { return Of(engine).values_; }

    // Applies T::instancePolicy to a newly created object: true when `candidate` is now the
    // instance (also when it already was), false when an earlier live one stays.
    static bool Claim(T& candidate) {
        constexpr InstancePolicy policy = T::instancePolicy;
        Ref<T>& published = instance();
        if (policy == InstancePolicy::LastCreatedWins || !published ||
            published.get() == &candidate) {
            published = &candidate;
            return true;
        }
        if (policy == InstancePolicy::FirstLiveWins) {
            class_wide_detail::WarnSecondInstance(typeid(T), *published, candidate);
        }
        return false;
    }

private:
    static ClassWide& Of(Engine& engine) { return engine.Facility<ClassWide>(); }

    Ref<T> instance_;
    Values values_;
};

}  // namespace skirmish::engine
