/*
 * Writes the two memory sizes into their labels once, in Start; an unset label is skipped, and a
 * size without a value reads as "unknown".
 */
#include "app/system_info_viewer.h"

#include "platform/core/engine.h"
#include "platform/device/device_status.h"

namespace skirmish {

std::string SystemInfoViewer::MegabytesText(std::optional<int> megabytes) {
    return megabytes ? std::to_string(*megabytes) : std::string("unknown");
}

void SystemInfoViewer::Start() {
    engine::DeviceStatus& device = engine().Facility<engine::DeviceStatus>();
    if (_ram) {
        _ram->text = MegabytesText(device.systemMemoryMegabytes());
    }
    if (_vga) {
        _vga->text = MegabytesText(device.graphicsMemoryMegabytes);
    }
}

}  // namespace skirmish
