#include "scenes/profile_panel.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/event_bindings.h"
#include "platform/ui/text_entry.h"
#include "progress/edit_profile_system.h"
#include "progress/pref_keys.h"
#include "progress/show_basic_info.h"
#include "scenes/hud_layout.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

namespace {

constexpr glm::vec2 kPanelSize{1600.0f, 900.0f};
constexpr glm::vec2 kCardSize{470.0f, 140.0f};
constexpr float kChoicesLeft = -220.0f;  // the thumbnails' column, from the panel's middle
constexpr engine::Color kChoiceBack{0.12f, 0.14f, 0.19f, 1.0f};
constexpr engine::Color kLabel{0.75f, 0.78f, 0.85f, 1.0f};

// An avatar with its border drawn round it, as cards and the preview show them.
struct Portrait {
    engine::Image* avatar = nullptr;
    engine::Image* border = nullptr;
};

Portrait PortraitAt(HudLayout& ui, GameObject* parent, glm::vec2 anchor, glm::vec2 position,
                    float side) {
    Portrait p;
    p.avatar = ui.Picture("Avatar", parent, anchor, position, glm::vec2(side));
    p.border = ui.Picture("Border", parent, anchor, position, glm::vec2(side * 104.0f / 96.0f));
    p.avatar->raycastTarget = p.border->raycastTarget = false;
    return p;
}

// A name, cut off at its rectangle's edges: a name may be 48 letters long, far more than a card
// has room for, and must not spill over its neighbours.
engine::Text* ClippedText(HudLayout& ui, GameObject* parent, const std::string& name,
                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size, int fontSize,
                          engine::Text::Align align, bool outlined = false) {
    GameObject* clip = ui.Object(name + "Clip", parent, anchor, position, size);
    auto* scroll = clip->AddComponent<engine::ScrollRect>();
    scroll->horizontal = scroll->vertical = false;
    return ui.Text(name, clip, kCentre, {0.0f, 0.0f}, size, {}, fontSize, align, outlined);
}

// One row of choice thumbnails: each a button showing picture i, outlined when chosen.
std::vector<engine::Ref<engine::Image>> ChoiceRow(HudLayout& ui, GameObject* panel,
                                                  const std::string& name, const char* title,
                                                  float y, std::size_t count, glm::vec2 size,
                                                  float pitch,
                                                  const std::function<void(int)>& select) {
    ui.Text(name + "Title", panel, kCentre, {kChoicesLeft + 110.0f, y + size.y * 0.5f + 26.0f},
            {220.0f, 40.0f}, title, 28, engine::Text::Align::Left)
        ->color = kLabel;
    std::vector<engine::Ref<engine::Image>> thumbnails;
    for (std::size_t i = 0; i < count; ++i) {
        const int n = static_cast<int>(i);
        const glm::vec2 at{kChoicesLeft + size.x * 0.5f + pitch * static_cast<float>(i), y};
        // White, so picture i shows in its own colours once the editor hands it out.
        GameObject* choice = ui.Panel(name + std::to_string(i), panel, kCentre, at, size, true,
                                      engine::colors::white);
        choice->AddComponent<engine::Button>()->AddListener([select, n] { select(n); });
        auto* outline = choice->AddComponent<engine::Outline>();
        outline->effectColor = kGold;
        outline->effectDistance = {5.0f, 5.0f};
        outline->SetEnabled(false);
        auto* picture = choice->GetComponent<engine::Image>();
        thumbnails.emplace_back(picture);
    }
    return thumbnails;
}

// The name field: a box that takes typing once picked (clicked, or Enter on its focus) and
// gives the editor the name when the typing ends.
engine::InputField* NameField(HudLayout& ui, GameObject* panel, EditProfileSystem& editor) {
    ui.Text("NameTitle", panel, kCentre, {-560.0f, -150.0f}, {420.0f, 40.0f}, "NAME", 28,
            engine::Text::Align::Left)
        ->color = kLabel;
    GameObject* box = ui.Panel("NameField", panel, kCentre, {-560.0f, -205.0f}, {420.0f, 64.0f},
                               true, kChoiceBack, kRounded);
    auto* field = box->AddComponent<engine::InputField>();
    // The store reads a name back at most this long: the field takes no more.
    field->byteLimit = prefs::playerName.maxBytes;
    auto* label = box->AddComponent<engine::InputFieldLabel>();
    label->field = field;
    label->label = ClippedText(ui, box, "NameText", kCentre, {0.0f, 0.0f}, {390.0f, 64.0f}, 30,
                               engine::Text::Align::Left);
    label->placeholder = "Type a name";
    box->AddComponent<engine::Button>()->AddListener(
        [field] { field->engine().Facility<engine::TextEntry>().Begin(*field); });
    // The preview follows the typing (the field already keeps to the bound); the editor takes
    // the name, with its click, once the typing ends.
    auto* bindings = box->AddComponent<engine::EventBindings>();
    bindings->Bind(field->onValueChanged, [&editor](const std::string& text) {
        if (editor._showNameText) {
            editor._showNameText->text = text;
        }
    });
    bindings->Bind(field->onEndEdit, [&editor](const std::string&) { editor.ChangeName(); });
    return field;
}

}  // namespace

showBasicInfo* BuildProfileCard(engine::Scene& scene, GameObject* parent, PlayerDataAsset pd,
                                std::function<void()> onClick) {
    HudLayout ui(scene);
    GameObject* card = ui.Panel("ProfileCard", parent, kTopLeft,
                                {kCardSize.x * 0.5f + 24.0f, -kCardSize.y * 0.5f - 16.0f},
                                kCardSize, true, kPanel, kRounded);
    auto* button = card->AddComponent<engine::Button>();
    if (onClick) {
        button->AddListener(std::move(onClick));
    }
    auto* info = card->AddComponent<showBasicInfo>();
    info->_pD = std::move(pd);
    const Portrait portrait = PortraitAt(ui, card, kLeft, {72.0f, 0.0f}, 104.0f);
    info->_avatarImg = portrait.avatar;
    info->_borderImg = portrait.border;
    info->_nameText = ClippedText(ui, card, "Name", kLeft, {300.0f, 22.0f}, {300.0f, 44.0f}, 32,
                                  engine::Text::Align::Left);
    info->_flagImg = ui.Picture("Flag", card, kLeft, {182.0f, -28.0f}, {56.0f, 35.0f});
    info->_flagImg->raycastTarget = false;
    ui.Text("Edit", card, kLeft, {310.0f, -28.0f}, {200.0f, 36.0f}, "EDIT PROFILE", 22)->color =
        kGold;
    return info;
}

EditProfileSystem* BuildProfilePanel(engine::Scene& scene, GameObject* parent, PlayerDataAsset pd) {
    HudLayout ui(scene);
    GameObject* panel = ui.Panel("ProfilePanel", parent, kCentre, {0.0f, 0.0f}, kPanelSize, false,
                                 kPanel, kRounded);
    // Built inactive, so the editor first reads the store when the panel is opened.
    auto* editor = panel->AddComponent<EditProfileSystem>();
    editor->PD = pd;
    ui.Text("Title", panel, kTop, {0.0f, -60.0f}, {800.0f, 70.0f}, "EDIT PROFILE", 48,
            engine::Text::Align::Center, true);

    // The preview: what the card will show once saved.
    const Portrait preview = PortraitAt(ui, panel, kCentre, {-560.0f, 150.0f}, 220.0f);
    editor->_showAvatarImg = preview.avatar;
    editor->_showBorderImg = preview.border;
    editor->_showFlagImg =
        ui.Picture("PreviewFlag", panel, kCentre, {-560.0f, -30.0f}, {96.0f, 60.0f});
    editor->_showNameText = ClippedText(ui, panel, "PreviewName", kCentre, {-560.0f, -95.0f},
                                        {460.0f, 50.0f}, 36, engine::Text::Align::Center, true);
    editor->_nameField = NameField(ui, panel, *editor);

    const std::size_t avatars = pd ? pd->_avatarSprites.size() : 0;
    const std::size_t borders = pd ? pd->_bordersSprites.size() : 0;
    const std::size_t flags = pd ? pd->_flagSprites.size() : 0;
    editor->_avatarsImgs =
        ChoiceRow(ui, panel, "AvatarChoice", "AVATAR", 200.0f, avatars, {74.0f, 74.0f}, 82.0f,
                  [editor](int n) { editor->SelectAvatar(n); });
    editor->_avatarBorderImgs =
        ChoiceRow(ui, panel, "BorderChoice", "BORDER", 40.0f, borders, {74.0f, 74.0f}, 82.0f,
                  [editor](int n) { editor->SelectBorder(n); });
    editor->_flagImgs = ChoiceRow(ui, panel, "FlagChoice", "FLAG", -120.0f, flags, {54.0f, 34.0f},
                                  60.0f, [editor](int n) { editor->SelectFlag(n); });

    GameObject* save =
        ui.Button("Save", panel, kBottom, {-160.0f, 90.0f}, "SAVE", [editor] { editor->Save(); });
    save->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    GameObject* cancel = ui.Button("Cancel", panel, kBottom, {160.0f, 90.0f}, "CANCEL",
                                   [editor] { editor->CancellChanges(); });
    cancel->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Back;
    return editor;
}

void ShowSavedProfileOn(showBasicInfo& card, EditProfileSystem& editor) {
    GameObject* object = &card.gameObject();
    object->AddComponent<engine::EventBindings>()->Bind(editor.changeEvent, [object] {
        object->SetActive(false);
        object->SetActive(true);
    });
}

}  // namespace skirmish
