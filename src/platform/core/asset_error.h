#pragma once

#include <stdexcept>

namespace skirmish::engine {

// An asset that cannot be used (a data file, a map): its message names the file and the field at
// fault. The engine goes on past a hook, template or scene that throws one, but remembers it
// (AssetFailures), so a run that must not go on with a broken asset can stop.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace skirmish::engine
