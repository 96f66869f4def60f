/*
 * Keeps one panel active exactly while the other is not, writing only on changes.
 */
#include "app/panel_cover.h"

namespace skirmish {

void PanelCover::Apply() {
    if (!cover || !covered) {
        return;
    }
    const bool show = !cover->activeSelf();
    if (covered->activeSelf() != show) {
        covered->SetActive(show);
    }
}

}  // namespace skirmish
