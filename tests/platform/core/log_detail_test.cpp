/*
 * Checks that a detail line reaches the log only while its category is switched on, and that it
 * carries the category both as a field and as a prefix.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace skirmish::engine {
namespace {

TEST(LogDetail, WrittenOnlyWhileItsCategoryIsEnabled) {
    LogCapture capture;
    Log::Detail("ai", "Bot1: idle -> chase (saw Bot2 at 12 m)");
    EXPECT_TRUE(capture.lines().empty());

    Log::EnableCategory("ai");
    Log::Detail("ai", "Bot1: idle -> chase (saw Bot2 at 12 m)");
    Log::Detail("other", "not asked for");
    Log::EnableCategory("ai", false);
    Log::Detail("ai", "after switching off");

    // Four calls were made, but only the second came while its own category was on.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].message, "[ai] Bot1: idle -> chase (saw Bot2 at 12 m)");
    EXPECT_EQ(capture.lines()[0].category, "ai");
    EXPECT_FALSE(Log::CategoryEnabled("ai"));
}

}  // namespace
}  // namespace skirmish::engine
