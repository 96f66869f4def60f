#pragma once

#include <optional>

namespace skirmish::engine {

// The graphics card's own memory in megabytes, as the current GL context's driver reports it:
// through GL_NVX_gpu_memory_info, or GLX_MESA_query_renderer on an X11 window. None when the
// driver has no such query (Mesa's software renderer through EGL, most phones' drivers). Needs
// the context current, so it is asked once the window is open.
std::optional<int> QueryGraphicsMemoryMegabytes();

}  // namespace skirmish::engine
