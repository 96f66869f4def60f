/*
 * Checks how listeners are called and removed. Subscribe returns a Subscription that removes its
 * listener when it is reset or destroyed, and Invoke calls listeners in the order they were added.
 * The later tests change the list from inside a running listener and let a Subscription outlive
 * its event.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/event.h"

namespace skirmish::engine {
namespace {

TEST(Event, ListenersRunInOrderAddedAndRaiiUnsubscribes) {
    Event<int> e;
    std::vector<std::string> calls;
    Subscription a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    {
        Subscription b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
        e.Invoke(1);
    }
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
    a.Reset();
    EXPECT_FALSE(e.HasListeners());
}

TEST(Event, ChangesDuringDispatchAreSafe) {
    Event<> e;
    std::vector<std::string> calls;
    // Optionals let the first listener end or create a subscription while Invoke is still running.
    std::optional<Subscription> second;
    std::optional<Subscription> added;
    Subscription first = e.Subscribe([&] {
        calls.push_back("first");
        second.reset();  // removes a listener that has not run yet
        if (!added) {
            added = e.Subscribe([&] { calls.push_back("added"); });
        }
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));  // neither removed nor added ran
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(Event, ListenerMayRemoveItselfAndSubscriptionMayOutliveEvent) {
    Subscription survivor;
    int calls = 0;
    {
        Event<> e;
        // Declared before the listener, which captures it by reference and resets it during the
        // call; the second Invoke then finds nobody, so calls stays at 1.
        Subscription self;
        self = e.Subscribe([&] {
            ++calls;
            self.Reset();
        });
        e.Invoke();
        e.Invoke();
        survivor = e.Subscribe([] {});
    }
    EXPECT_EQ(calls, 1);
    survivor.Reset();  // the event is gone: nothing to do, nothing to crash
    EXPECT_FALSE(survivor.connected());
}

}  // namespace
}  // namespace skirmish::engine
