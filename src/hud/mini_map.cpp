#include "hud/mini_map.h"

#include <string>

#include "hud/mini_map_marker.h"
#include "platform/core/camera.h"
#include "platform/core/camera_rays.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish {

engine::Image* MiniMap::Blip(std::size_t index) {
    while (blips_.size() <= index) {
        engine::GameObject* object =
            gameObject().scene().CreateObject("Blip" + std::to_string(blips_.size()), &transform());
        auto* rect = object->AddComponent<engine::UiRect>();
        rect->size = {blipSize, blipSize};
        auto* image = object->AddComponent<engine::Image>();
        image->raycastTarget = false;  // a press on a blip is a press on the map
        blips_.emplace_back(image);
    }
    return blips_[index].get();
}

void MiniMap::LateUpdate() {
    const engine::Camera* camera = _cam.get();
    const auto* frame = gameObject().GetComponent<engine::UiRect>();
    std::size_t shown = 0;
    if (camera != nullptr && frame != nullptr && camera->isActiveAndEnabled()) {
        if (MiniMapMarker::made() != markersSeen_) {
            markers_.clear();
            for (MiniMapMarker* marker : engine().FindObjectsOfType<MiniMapMarker>(true)) {
                markers_.emplace_back(marker);
            }
            markersSeen_ = MiniMapMarker::made();
        }
        for (const engine::Ref<MiniMapMarker>& ref : markers_) {
            const MiniMapMarker* marker = ref.get();
            if (marker == nullptr || !marker->isActiveAndEnabled()) {
                continue;
            }
            const glm::vec3 seen =
                engine::WorldToViewportPoint(*camera, marker->transform().position());
            if (seen.z <= 0.0f || seen.x < 0.0f || seen.x > 1.0f || seen.y < 0.0f ||
                seen.y > 1.0f) {
                continue;
            }
            engine::Image* blip = Blip(shown++);
            if (blip == nullptr) {
                continue;
            }
            blip->sprite = marker->sprite;
            blip->color = marker->color;
            blip->gameObject().SetActive(true);
            auto* rect = blip->gameObject().GetComponent<engine::UiRect>();
            rect->anchor = {0.5f, 0.5f};
            rect->anchoredPosition = (glm::vec2(seen.x, seen.y) - 0.5f) * frame->size;
        }
    }
    for (std::size_t i = shown; i < blips_.size(); ++i) {
        if (engine::Image* blip = blips_[i].get()) {
            blip->gameObject().SetActive(false);
        }
    }
}

std::vector<const engine::Image*> MiniMap::shownBlips() const {
    std::vector<const engine::Image*> shown;
    for (const engine::Ref<engine::Image>& blip : blips_) {
        if (blip && blip->gameObject().activeSelf()) {
            shown.push_back(blip.get());
        }
    }
    return shown;
}

}  // namespace skirmish
