/*
 * Drives text input without a window: TextEntry holds the one field being edited, and typing and
 * backspace go to that field until the edit ends, another field is picked or the field is hidden.
 * Changes to a field's text show at once. The label and the modal panel instead copy state during
 * the engine's tick, so their tests tick after each change and before reading.
 */
#include "platform/ui/text_entry.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/modal_panel.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {
namespace {

class TextEntryTest : public ::testing::Test {
protected:
    InputField* Field(const std::string& name) {
        return scene.CreateObject(name)->AddComponent<InputField>();
    }
    // Looked up on every call, yet the edit begun through one call is still there in the next: the
    // engine keeps the instance.
    TextEntry& entry() { return engine.Facility<TextEntry>(); }

    Engine engine;
    Scene& scene = engine.CreateLiveScene("ui");
};

TEST_F(TextEntryTest, TypingGoesToThePickedFieldUntilTheEditEnds) {
    InputField* name = Field("name");
    InputField* other = Field("other");
    std::string ended;
    Subscription sub = name->onEndEdit.Subscribe([&](const std::string& t) { ended = t; });
    entry().Type("lost");  // nothing picked: nowhere to go
    entry().Begin(*name);
    entry().Type("Ana ");
    entry().Type("L\xC3\xADvia");  // "Lívia"
    EXPECT_EQ(name->text(), "Ana L\xC3\xADvia");
    // Three single-byte letters go first, "a", "i" and "v", which leaves the accented letter last.
    entry().Backspace();
    entry().Backspace();
    entry().Backspace();
    EXPECT_EQ(name->text(), "Ana L\xC3\xAD");
    entry().Backspace();  // a two-byte character goes whole
    EXPECT_EQ(name->text(), "Ana L");
    // Typing and deleting do not raise onEndEdit; only the end of the edit does.
    EXPECT_TRUE(ended.empty());
    entry().Begin(*other);  // picking another field ends the first one's edit
    EXPECT_EQ(ended, "Ana L");
    entry().Type("x");
    EXPECT_EQ(other->text(), "x");
    EXPECT_EQ(name->text(), "Ana L");
    entry().End();
    entry().Type("y");
    EXPECT_EQ(other->text(), "x");
    EXPECT_EQ(entry().editing(), nullptr);
}

TEST_F(TextEntryTest, AFieldHiddenMidEditIsLetGo) {
    InputField* name = Field("name");
    entry().Begin(*name);
    name->gameObject().SetActive(false);
    // Neither a tick nor a call to End is needed between hiding the field and this answer.
    EXPECT_EQ(entry().editing(), nullptr);
    entry().Type("x");
    EXPECT_EQ(name->text(), "");
}

// A bounded field refuses whole characters past its byte limit, never half of one.
TEST_F(TextEntryTest, TheByteLimitCutsBetweenCharacters) {
    InputField* name = Field("name");
    name->byteLimit = 5;
    entry().Begin(*name);
    entry().Type("abcd");
    // 4 + 2 = 6 bytes is over the limit of 5, so the character is dropped whole. The free byte
    // stays usable, and the "e" below takes it.
    entry().Type("\xC3\xA9");  // two bytes: one too many
    EXPECT_EQ(name->text(), "abcd");
    entry().Type("e");
    EXPECT_EQ(name->text(), "abcde");
    // Setting the text directly obeys the limit too: one sign takes 3 bytes, a second would make
    // 6, so one is kept and two bytes stay unused.
    name->SetText("\xE2\x82\xAC\xE2\x82\xAC");  // two euro signs, six bytes
    EXPECT_EQ(name->text(), "\xE2\x82\xAC");
}

TEST_F(TextEntryTest, TheLabelShowsTextCaretOrPlaceholder) {
    InputField* name = Field("name");
    auto* label = name->gameObject().AddComponent<InputFieldLabel>();
    label->field = name;
    label->label = name->gameObject().AddComponent<Text>();
    label->placeholder = "Type a name";
    engine.Tick();
    EXPECT_EQ(label->label->text, "Type a name");
    EXPECT_EQ(label->label->color, label->placeholderColor);
    entry().Begin(*name);
    engine.Tick();
    // A picked field shows the caret even while empty, so the placeholder gives way as soon as the
    // edit begins.
    EXPECT_EQ(label->label->text, "_");
    entry().Type("Bo");
    engine.Tick();
    // The caret exists only in the label's text; the field's own text stays free of it.
    EXPECT_EQ(label->label->text, "Bo_");
    entry().End();
    engine.Tick();
    EXPECT_EQ(label->label->text, "Bo");
    EXPECT_EQ(label->label->color, label->textColor);
}

TEST_F(TextEntryTest, WhatLiesBehindAnOpenPanelTakesNoInput) {
    GameObject* home = scene.CreateObject("home");
    auto* button = scene.CreateObject("card", &home->transform())->AddComponent<Button>();
    GameObject* panel = scene.CreateObject("panel");
    // The component and its group sit on home, while the panel is a separate root object, so
    // hiding the panel leaves home active to release the lock.
    auto* modal = home->AddComponent<ModalPanel>();
    modal->panel = panel;
    modal->behind = home->AddComponent<CanvasGroup>();
    // The panel starts out active, so this tick finds it open and locks the group above the
    // button.
    engine.Tick();
    EXPECT_FALSE(button->IsInteractable());
    panel->SetActive(false);
    engine.Tick();
    EXPECT_TRUE(button->IsInteractable());
}

}  // namespace
}  // namespace skirmish::engine
