/*
 * Shows a label and times its hiding: OnSpawn fills it in and starts HideAfter, keeping the handle
 * for the next spawn.
 */
#include "hud/text_3d.h"

#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/widgets.h"

namespace skirmish {

void Text3D::OnSpawn(std::string s) {
    // The earlier timer must stop first, or it would hide the reused label too soon.
    StopRoutine(hide_);
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->TurnToFace(transform());
    }
    if (engine::Text* text = tm.get()) {
        text->text = std::move(s);
    } else if (!warnedMissingText_) {
        warnedMissingText_ = true;
        engine::Log::Warning("Text3D on '" + gameObject().name() +
                             "' has no tm: its label cannot show \"" + s + "\"");
    }
    hide_ = StartRoutine(HideAfter(timeTodeactivate));
}

engine::Routine Text3D::HideAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    gameObject().SetActive(false);
}

}  // namespace skirmish
