#pragma once

#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// A row of tab buttons over a stack of panels: one panel shows at a time and its button stands
// out, by its own highlight object when there are such, else by its outline's colour.
class TabManager : public engine::Component {
public:
    engine::Color defaultColor{0.0f, 0.0f, 0.0f, 0.5f};
    engine::Color highlightColor{0.98f, 0.78f, 0.22f, 1.0f};
    std::vector<engine::Ref<engine::GameObject>> tabs;
    std::vector<engine::Ref<engine::Outline>> btns;
    std::vector<engine::Ref<engine::GameObject>> btnHighlights;

    void Start() override;
    void OpenTab(int n);
};

}  // namespace skirmish
