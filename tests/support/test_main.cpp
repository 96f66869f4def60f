#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Info chatter from components would drown the test report; warnings still show.
    skirmish::engine::Log::SetQuiet(true);
    // Whatever a test does, the player's real save is out of reach: the default data folder
    // points into a temporary home that goes with the run. Tests that want a store make their
    // own temporary one.
    const skirmish::engine::TemporaryFolder home("skirmish-test-home");
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    return RUN_ALL_TESTS();
}
