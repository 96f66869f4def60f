#include "rewards/menu_random.h"

#include "platform/core/calendar_clock.h"
#include "platform/core/engine.h"

namespace skirmish {

MenuRandom::MenuRandom(engine::Engine& owner) {
    const std::int64_t ticks = owner.Facility<engine::CalendarClock>().now().utcTicks;
    // Mixed with the run's seed so that two runs given different --seed also differ here.
    const auto mixed =
        static_cast<std::uint64_t>(ticks) ^ (std::uint64_t{owner.random().seed()} << 32);
    generator_.Seed(static_cast<std::uint32_t>(mixed ^ (mixed >> 32)));
}

engine::RandomGenerator& MenuRandom::Current() {
    return engine::Engine::Current().Facility<MenuRandom>().generator_;
}

}  // namespace skirmish
