/*
 * Checks the widgets' own rules without drawing: when a button accepts a click, how a slider and
 * an input field limit their values, and how a layout group places its children. Most results are
 * there as soon as the call returns; the layout needs an engine tick first. Listeners record what
 * the events carry, so the tests can also show when no event was sent.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {
namespace {

class WidgetsTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.CreateLiveScene("ui");
};

TEST_F(WidgetsTest, ButtonClickIsRefusedByAnyEnclosingLock) {
    GameObject* panel = scene.CreateObject("panel");
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    Button* button = scene.CreateObject("button", &panel->transform())->AddComponent<Button>();
    int clicks = 0;
    Subscription sub = button->onClick.Subscribe([&] { ++clicks; });

    // Each lock below is put back before the next is tried, so every refusal has a single cause.
    // Only this first click gets through, which is why the count ends at 1.
    EXPECT_TRUE(button->Click());
    group->interactable = false;
    EXPECT_FALSE(button->Click());
    group->interactable = true;
    group->blocksRaycasts = false;
    EXPECT_FALSE(button->Click());
    group->blocksRaycasts = true;
    panel->SetActive(false);
    EXPECT_FALSE(button->Click());
    panel->SetActive(true);
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 1);

    group->alpha = 0.5f;
    // A second group on the same object multiplies with the first: 0.5 * 0.5 = 0.25.
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    EXPECT_FLOAT_EQ(EffectiveAlpha(*button), 0.25f);
}

TEST_F(WidgetsTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    Slider* slider = scene.CreateObject("s")->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> heard;
    Subscription sub = slider->onValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    // 3.6 rounds to 4 and is heard. Further down, 99 is clamped to 10 and heard, while the silent
    // set to 2 changes the value without an event.
    slider->SetValue(3.6f);
    slider->SetValue(4.2f);  // rounds to the same 4: no event
    slider->SetValue(99.0f);
    slider->SetValueWithoutNotify(2.0f);
    EXPECT_EQ(heard, (std::vector<float>{4.0f, 10.0f}));
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    // (2 - 0) / (10 - 0) = 0.2.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.2f);
}

TEST_F(WidgetsTest, InputFieldLimitCountsCharactersNotBytes) {
    InputField* field = scene.CreateObject("f")->AddComponent<InputField>();
    field->characterLimit = 3;
    std::string ended;
    Subscription sub = field->onEndEdit.Subscribe([&](const std::string& t) { ended = t; });
    field->SetText("\xC3\xA9t\xC3\xA9s");  // "étés": four characters, six bytes
    // Three characters are kept, which here take five bytes.
    EXPECT_EQ(field->text(), "\xC3\xA9t\xC3\xA9");
    field->EndEdit();
    // The event carries the text as stored, after the cut.
    EXPECT_EQ(ended, field->text());
}

TEST_F(WidgetsTest, LayoutStacksActiveChildrenTopToBottom) {
    GameObject* list = scene.CreateObject("list");
    LayoutGroup* layout = list->AddComponent<LayoutGroup>();
    layout->spacing = 5.0f;
    std::vector<UiRect*> rows;
    for (int i = 0; i < 3; ++i) {
        UiRect* rect = scene.CreateObject("row", &list->transform())->AddComponent<UiRect>();
        rect->size = {200.0f, 20.0f};
        rows.push_back(rect);
    }
    // Hidden before the first tick, so the layout never counts it.
    rows[1]->gameObject().SetActive(false);
    engine.Tick();  // arranged in LateUpdate
    EXPECT_FLOAT_EQ(rows[0]->anchoredPosition.y, 0.0f);
    // One row of 20 plus a gap of 5 puts the next row 25 down, and down is negative. Counting the
    // hidden row would give -50.
    EXPECT_FLOAT_EQ(rows[2]->anchoredPosition.y, -25.0f);  // the hidden row takes no space
}

}  // namespace
}  // namespace skirmish::engine
