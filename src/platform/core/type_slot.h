#pragma once

#include <cstddef>

namespace skirmish::engine {

// A small number per C++ type, handed out on first use: the index of the type in the engine's
// and the objects' lookup tables (facilities, component searches). Only lookups use it; nothing
// is ever ordered by it, so the order in which types are first asked about cannot change a run.
std::size_t NextTypeSlot();

template <typename T>
std::size_t TypeSlot() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
}

}  // namespace skirmish::engine
