#include "platform/core/class_wide.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace skirmish::engine::class_wide_detail {

namespace {

// The class as its developer writes it ("GameManager"), not the compiler's mangled name; the
// namespaces are dropped (not those inside template arguments) because every such class lives
// in the game's one namespace.
std::string ClassName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const std::size_t arguments = name.find('<');
    if (const std::size_t colon = name.rfind("::", arguments); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

std::string Describe(const Component& component) {
    const GameObject& object = component.gameObject();
    return "'" + object.name() + "' (scene '" + object.scene().name() + "')";
}

}  // namespace

void WarnSecondInstance(const std::type_info& type, const Component& kept,
                        const Component& refused) {
    const std::string name = ClassName(type);
    Log::Warning(name + ": a second live instance on " + Describe(refused) + " is not published; " +
                 name + "::instance stays " + Describe(kept) +
                 ", the first one created. Remove the extra copy from the scene.");
}

}  // namespace skirmish::engine::class_wide_detail
