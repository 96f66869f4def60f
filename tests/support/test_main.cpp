#include <gtest/gtest.h>

#include "platform/core/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Info chatter from components would drown the test report; warnings still show.
    skirmish::engine::Log::SetQuiet(true);
    return RUN_ALL_TESTS();
}
