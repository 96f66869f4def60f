/*
 * Each reported kill makes a new line from the template under this object's transform, then fills
 * in both names. The line has to exist before its killLogUi can be found, so a template without
 * one is noticed only after the copy is made, and that copy is destroyed again.
 */
#include "hud/kill_log_manager.h"

#include "hud/kill_log_ui.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish {
namespace {

void ShowName(const engine::Ref<engine::Text>& text, const K_PlayerStats* record) {
    // Without a record, as when a kill has no killer to name, the label keeps the template's own
    // text and colour.
    if (text && record) {
        text->color = record->teamcolor;
        text->text = record->_name;
    }
}

}  // namespace

void killLogManager::OnEnable() {
    killSub_ = GameManager::OnKillEvent().Subscribe(
        [this](K_PlayerStats* r1, K_PlayerStats* r2) { OnNewKill(r1, r2); });
}

void killLogManager::OnDisable() {
    killSub_.Reset();
}

void killLogManager::OnNewKill(K_PlayerStats* r1, K_PlayerStats* r2) {
    if (!killLogObject) {
        engine::Log::Warning(
            "killLogManager: killLogObject is not assigned; the kill is not shown");
        return;
    }
    engine::GameObject* line = engine().Instantiate(killLogObject, &transform());
    if (!line) {
        return;  // Instantiate has said why the template made nothing
    }
    // Gives the line unit scale under its new parent, whatever scale it came with.
    line->transform().SetLocalScale(glm::vec3(1.0f));
    killLogUi* ui = line->GetComponentInChildren<killLogUi>(true);
    if (!ui) {
        engine::Log::Warning("killLogManager: the line template '" + killLogObject.name +
                             "' has no killLogUi; the kill is not shown");
        engine().Destroy(line);  // a blank line would never leave the feed
        return;
    }
    ShowName(ui->killernameText, r1);
    ShowName(ui->killednameText, r2);
}

}  // namespace skirmish
