#pragma once

namespace skirmish {

// An empty class kept for scenes that name it; it holds and does nothing.
class EmptyClass {};

}  // namespace skirmish
