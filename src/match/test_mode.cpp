#include "match/test_mode.h"

#include "match/game_manager.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"

namespace skirmish {

namespace {

// The test bench's class-wide flag besides its instance, one per engine.
struct TestBenchValues {
    bool testingMode = false;
};
using TestBench = engine::ClassWide<TestMode, TestBenchValues>;

}  // namespace

engine::Ref<TestMode>& TestMode::instance() {
    return TestBench::instance();
}
bool& TestMode::_testingMode() {
    return TestBench::values().testingMode;
}

void TestMode::Awake() {
    TestBench::Claim(*this);
    GameManager::gameStart() = true;
}

void TestMode::Start() {
    _testingMode() = true;
}

}  // namespace skirmish
