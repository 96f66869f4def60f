#include "match/test_mode.h"

#include "match/game_manager.h"

namespace skirmish {

engine::Ref<TestMode> TestMode::instance;
bool TestMode::_testingMode = false;

void TestMode::Awake() {
    instance = this;  // the last one created wins
    GameManager::gameStart = true;
}

void TestMode::Start() {
    _testingMode = true;
}

}  // namespace skirmish
