#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The memory read-out of the menus: the device's system and graphics memory in megabytes, read
// once before the first frame (neither changes while the game runs).
class SystemInfoViewer : public engine::Component {
public:
    engine::Ref<engine::Text> _ram;
    engine::Ref<engine::Text> _vga;

    void Start() override;

    // A size as shown: plain decimal megabytes, or "unknown" where the platform cannot say.
    static std::string MegabytesText(std::optional<int> megabytes);
};

}  // namespace skirmish
