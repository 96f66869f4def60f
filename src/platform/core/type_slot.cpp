#include "platform/core/type_slot.h"

#include <atomic>

namespace skirmish::engine {

std::size_t NextTypeSlot() {
    // Engines on other threads (tests) hand out slots too.
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace skirmish::engine
