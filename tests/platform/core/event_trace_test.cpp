/*
 * Checks a record of kind and detail entries that is reduced to a hash for comparing runs. Record
 * feeds the hash, the counts per kind and the tail of newest entries that KeepTail limits. Tests
 * build traces directly or fetch an engine's own through Facility.
 */
#include "platform/core/event_trace.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace skirmish::engine {
namespace {

TEST(EventTrace, SameEntriesInSameOrderGiveSameHashAndOrderMatters) {
    Engine engine;
    EventTrace a(engine), b(engine), swapped(engine), split(engine);
    for (auto* t : {&a, &b}) {
        t->Record("kill", "Bot1>Bot2");
        t->Record("shot", "Bot1 t=12");
    }
    swapped.Record("shot", "Bot1 t=12");
    swapped.Record("kill", "Bot1>Bot2");
    // Moving a character across the kind/detail boundary is a different entry.
    split.Record("kil", "lBot1>Bot2");
    split.Record("shot", "Bot1 t=12");

    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a.hash(), swapped.hash());
    // Kind and detail run together read "killBot1>Bot2" in both traces, so hashing the joined text
    // alone would not tell them apart.
    EXPECT_NE(a.hash(), split.hash());
    EXPECT_EQ(a.HashText().size(), 16u);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(a.counts().at("kill"), 1u);
}

TEST(EventTrace, IsOnePerEngineAndStartsEmpty) {
    std::uint64_t first = 0;
    {
        Engine engine;
        engine.Facility<EventTrace>().Record("spawn", "Bot1");
        first = engine.Facility<EventTrace>().hash();
    }
    Engine engine;
    EXPECT_EQ(engine.Facility<EventTrace>().size(), 0u);
    engine.Facility<EventTrace>().Record("spawn", "Bot1");
    // The same entry in a new engine gives the same hash, so nothing particular to one engine may
    // enter it.
    EXPECT_EQ(engine.Facility<EventTrace>().hash(), first);
}

TEST(EventTrace, TailKeepsOnlyTheNewestEntries) {
    Engine engine;
    EventTrace trace(engine);
    trace.KeepTail(2);
    trace.Record("a", "1");
    trace.Record("b", "2");
    trace.Record("c", "3");
    ASSERT_EQ(trace.tail().size(), 2u);
    EXPECT_EQ(trace.tail().front(), "b: 2");
    EXPECT_EQ(trace.tail().back(), "c: 3");
}

}  // namespace
}  // namespace skirmish::engine
