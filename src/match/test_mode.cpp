#include "match/test_mode.h"

#include "match/game_manager.h"
#include "platform/core/engine.h"

namespace skirmish {

namespace {

// The test bench's class-wide values, one set per engine.
struct TestBenchState {
    explicit TestBenchState(engine::Engine& /*owner*/) {}
    engine::Ref<TestMode> instance;
    bool testingMode = false;
};

TestBenchState& State() {
    return engine::Engine::Current().Facility<TestBenchState>();
}

}  // namespace

engine::Ref<TestMode>& TestMode::instance() {
    return State().instance;
}
bool& TestMode::_testingMode() {
    return State().testingMode;
}

void TestMode::Awake() {
    instance() = this;  // the last one created wins
    GameManager::gameStart() = true;
}

void TestMode::Start() {
    _testingMode() = true;
}

}  // namespace skirmish
