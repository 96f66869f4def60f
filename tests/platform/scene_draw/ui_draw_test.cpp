/*
 * Builds screen and world UI into a DrawList and checks the geometry that comes out, along with
 * pointer hits on buttons and UTF-8 decoding. The fixture supplies a live scene with one canvas.
 * Tests hang widgets on it, change a property and build a fresh list, so each check sees the state
 * of that moment without an engine tick. Screen positions are in pixels with y growing upwards, so
 * a widget near the top of a 720-row screen has y near 720. Vertex counts are used as proof of
 * what was drawn, at four vertices per plain picture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene_draw/draw_list.h"
#include "platform/scene_draw/font_atlas.h"
#include "platform/scene_draw/ui_draw.h"
#include "platform/scene_draw/ui_pointer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {
namespace {

// Loaded on the first call and kept for the life of the process, so the tests here share one
// atlas. The lambda returns a value, which is why it uses EXPECT: gtest's ASSERT macros need a
// function returning void.
const FontAtlas& Font() {
    static const std::unique_ptr<FontAtlas> font = [] {
        std::string error;
        auto f = FontAtlas::Load(FontAtlas::DefaultFontFile(), error);
        EXPECT_TRUE(f) << error;
        return f;
    }();
    return *font;
}

// The extent of every vertex in a list.
glm::vec4 Bounds(const DrawList& list) {
    // The corners start inverted so that the first vertex replaces both. The result holds the low
    // corner in x and y and the high corner in z and w; an empty list gives the inverted start
    // values back.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const DrawVertex& v : list.vertices()) {
        lo = glm::min(lo, glm::vec2(v.position));
        hi = glm::max(hi, glm::vec2(v.position));
    }
    return {lo, hi};
}

class UiDrawTest : public ::testing::Test {
protected:
    UiDrawTest() {
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // The anchor is a fraction of the parent's rectangle and the position an offset from that
    // point. Anchor (0.5, 1) with offset (0, -40) on a 1280x720 screen puts the middle at (640,
    // 680). A null parent means the fixture's canvas.
    GameObject* Widget(const std::string& name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, &(parent ? parent : canvas)->transform());
        auto* rect = o->AddComponent<UiRect>();
        rect->anchor = anchor;
        rect->anchoredPosition = position;
        rect->size = size;
        return o;
    }
    DrawList Screen(glm::ivec2 size = {1280, 720}) {
        DrawList list;
        BuildScreenUi(engine, Font(), size, list);
        return list;
    }

    // Must stay declared before the scene, whose initialiser calls it: members are built in
    // declaration order.
    Engine engine;
    Scene& scene = engine.CreateLiveScene("ui");
    GameObject* canvas = nullptr;
};

TEST_F(UiDrawTest, HiddenWidgetsDrawNothing) {
    GameObject* panel = Widget("Panel", {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* image = panel->AddComponent<Image>();
    GameObject* label = Widget("Label", {0.5f, 0.5f}, {0, 0}, {200, 40}, panel);
    label->AddComponent<Text>()->text = "Hello";
    // Without this check the later expectations of an empty list could pass because nothing was
    // ever drawn.
    ASSERT_FALSE(Screen().empty());

    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    EXPECT_TRUE(Screen().empty()) << "a canvas group at alpha 0 hides its children";
    group->alpha = 0.5f;
    const DrawList faded = Screen();
    // The group's alpha multiplies into the vertex colours of the panel and of its child, so
    // neither may exceed 0.5 beyond rounding.
    for (const DrawVertex& v : faded.vertices()) {
        EXPECT_LE(v.color.a, 0.5f + 1e-6f);
    }
    group->alpha = 1.0f;

    panel->SetActive(false);
    EXPECT_TRUE(Screen().empty()) << "an inactive object hides its children";
    panel->SetActive(true);
    // The image and the text sit on different objects, and disabling a component leaves its object
    // active, so each has to be switched off by itself.
    image->SetEnabled(false);
    label->GetComponent<Text>()->SetEnabled(false);
    EXPECT_TRUE(Screen().empty()) << "disabled widgets draw nothing";
}

// The scale is the screen height over 720, here 1080 / 720 = 1.5. The clock spans x 560 to 720 and
// y 655 to 705 at 720 rows, so its left edge moves to 840 and its top to 1057.5.
TEST_F(UiDrawTest, TheHudScalesWithTheScreensHeight) {
    GameObject* clock = Widget("Clock", {0.5f, 1.0f}, {0, -40}, {160, 50});
    const auto at720 = ScreenRectOf(*clock->AddComponent<Text>(), {1280, 720});
    const auto at1080 = ScreenRectOf(*clock->GetComponent<Text>(), {1920, 1080});
    // The rectangles are optional, so both are checked before they are dereferenced.
    ASSERT_TRUE(at720 && at1080);
    EXPECT_NEAR(at1080->x, at720->x * 1.5f, 0.01f);
    EXPECT_NEAR(at1080->w, at720->w * 1.5f, 0.01f);
    // Top centre: 40 reference pixels below the top edge, centred across.
    EXPECT_NEAR((at720->x + at720->z) / 2, 640.0f, 0.01f);
    EXPECT_NEAR((at720->y + at720->w) / 2, 680.0f, 0.01f);
}

TEST_F(UiDrawTest, TextLandsInsideItsRectangleAsAligned) {
    GameObject* clock = Widget("Clock", {0.5f, 1.0f}, {0, -40}, {300, 60});
    auto* text = clock->AddComponent<Text>();
    text->text = "04:59";
    text->fontSize = 40;
    // 300 by 60 about (640, 680): x from 490 to 790, y from 650 to 710. It depends on the widget
    // and not on the alignment, so one reading serves the whole loop.
    const glm::vec4 rect = *ScreenRectOf(*text, {1280, 720});
    for (Text::Align align : {Text::Align::Left, Text::Align::Center, Text::Align::Right}) {
        text->alignment = align;
        const glm::vec4 b = Bounds(Screen());
        // Two pixels of slack are allowed sideways and none vertically. The branches below then
        // tell the alignments apart: left-aligned text has to start before x = 500, for instance.
        EXPECT_GE(b.x, rect.x - 2);
        EXPECT_LE(b.z, rect.z + 2);
        EXPECT_GE(b.y, rect.y);
        EXPECT_LE(b.w, rect.w);
        if (align == Text::Align::Left) {
            EXPECT_LT(b.x - rect.x, 10.0f);
        } else if (align == Text::Align::Right) {
            EXPECT_LT(rect.z - b.z, 10.0f);
        } else {
            EXPECT_NEAR((b.x + b.z) / 2, (rect.x + rect.z) / 2, 6.0f);
        }
    }
    // An outline draws four shifted copies under the text.
    const std::size_t plain = Screen().indices().size();
    clock->AddComponent<Outline>();
    // The text itself plus four copies makes five equal sets of indices, whatever number of glyphs
    // the string has.
    EXPECT_EQ(Screen().indices().size(), plain * 5);
}

TEST_F(UiDrawTest, FillAmountAndCanvasOrder) {
    GameObject* bar = Widget("Bar", {0.5f, 0.5f}, {0, 0}, {200, 20});
    auto* image = bar->AddComponent<Image>();
    image->SetFillAmount(0.25f);
    const glm::vec4 b = Bounds(Screen());
    EXPECT_NEAR(b.z - b.x, 50.0f, 0.01f);  // a quarter of 200 reference pixels at 720 rows
    image->SetFillAmount(0.0f);
    // An amount of zero emits no quad at all, not one of zero width.
    EXPECT_TRUE(Screen().empty());

    // A canvas with a higher sorting order draws over (after) one made earlier.
    image->SetFillAmount(1.0f);
    // This canvas is made second but sorts at -1, so creation order alone would put its quad last.
    // Finding red at the front of the list shows that the sorting order decides.
    GameObject* front = scene.CreateObject("Front");
    front->AddComponent<Canvas>()->sortingOrder = -1;
    auto* behind = Widget("Behind", {0, 0}, {0, 0}, {10, 10}, front)->AddComponent<Image>();
    behind->color = colors::red;
    const DrawList list = Screen();
    // Two pictures of four vertices each; the assertion also guards the call to front() below.
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_EQ(list.vertices().front().color, colors::red);
}

// A chosen thumbnail is ringed in its outline's colour just outside its rectangle; the ring
// goes with the outline's enabled flag.
TEST_F(UiDrawTest, AnOutlinedPictureIsRingedOutsideItsRectangle) {
    GameObject* thumb = Widget("Thumb", {0.5f, 0.5f}, {0, 0}, {100, 100});
    thumb->AddComponent<Image>();
    auto* outline = thumb->AddComponent<Outline>();
    outline->effectColor = colors::yellow;
    // The ring adds this distance on every side: 5 + 100 + 5 = 110 across and down.
    outline->effectDistance = {5.0f, 5.0f};
    const DrawList ringed = Screen();
    ASSERT_EQ(ringed.vertices().size(), 20u);  // the picture and four edges
    // The ring's edges follow the picture in the list, so the last vertex belongs to the ring.
    EXPECT_EQ(ringed.vertices().back().color, colors::yellow);
    const glm::vec4 b = Bounds(ringed);
    EXPECT_NEAR(b.z - b.x, 110.0f, 0.01f);
    EXPECT_NEAR(b.w - b.y, 110.0f, 0.01f);
    outline->SetEnabled(false);
    EXPECT_EQ(Screen().vertices().size(), 4u);
}

TEST_F(UiDrawTest, AScrollViewClipsAndSlidesItsContent) {
    GameObject* view = Widget("View", {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Widget("Content", {0.5f, 1.0f}, {0, 0}, {200, 300}, view);
    // With anchor and pivot both at the top centre, the content's top edge meets the view's. Its
    // 300 pixels then hang down through a view 100 high and overflow by 200.
    content->GetComponent<UiRect>()->pivot = {0.5f, 1.0f};
    content->AddComponent<Image>();
    DrawList top = Screen();
    ASSERT_EQ(top.commands().size(), 1u);
    const ClipRect clip = top.commands()[0].clip;
    // The view is 200 by 100 about (640, 360), which gives x from 540 to 740 and y from 310 to
    // 410.
    EXPECT_EQ(clip.x, 540);
    EXPECT_EQ(clip.y, 310);
    EXPECT_EQ(clip.width, 200);
    EXPECT_EQ(clip.height, 100);
    const float topEdge = Bounds(top).w;
    EXPECT_NEAR(topEdge, 410.0f, 0.01f);  // the content's top at the viewport's top
    scroll->SetVerticalNormalizedPosition(0.0f);
    // Position 0 is the bottom of the content, so it slides up by 300 - 100 = 200 and its top goes
    // from 410 to 610. The vertices are free to lie outside the view because the command's clip
    // rectangle does the cutting.
    EXPECT_NEAR(Bounds(Screen()).w, 610.0f, 0.01f);  // scrolled by the 200 that overflow
}

TEST_F(UiDrawTest, LooseWorldLabelsFollowTheirObjectAndTheCullingMask) {
    // Made at the scene's root, under no canvas, which is what makes it a world label:
    // BuildWorldUi draws it and the screen build leaves it out.
    GameObject* label = scene.CreateObject("DamageText");
    label->transform().SetPosition({3.0f, 2.0f, 10.0f});
    label->SetLayer(5);
    auto* text = label->AddComponent<Text>();
    text->text = "25";
    text->alignment = Text::Align::Center;
    GameObject* eye = scene.CreateObject("Eye");
    auto* camera = eye->AddComponent<Camera>();
    DrawList world;
    BuildWorldUi(engine, Font(), *camera, world);
    ASSERT_FALSE(world.empty());
    EXPECT_TRUE(Screen().empty()) << "a world label is not part of the HUD";
    const glm::vec4 b = Bounds(world);
    // These are world units, so the text's middle is compared with the object's own position (3,
    // 2).
    EXPECT_NEAR((b.x + b.z) / 2, 3.0f, 0.1f);
    EXPECT_NEAR((b.y + b.w) / 2, 2.0f, 0.2f);
    // Clears only bit 5, the label's layer, and leaves the other layers visible.
    camera->cullingMask = ~(1u << 5);
    DrawList hidden;
    BuildWorldUi(engine, Font(), *camera, hidden);
    EXPECT_TRUE(hidden.empty());
}

// Back covers x 440 to 840 and y 260 to 460; Resume, its child, covers 540 to 740 and 330 to 390.
// So (640, 360) is inside both and the child wins, (500, 300) is inside Back alone, and (10, 10)
// is inside neither.
TEST_F(UiDrawTest, AClickReachesTheTopmostInteractableButtonUnderIt) {
    GameObject* back = Widget("Back", {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto* under = back->AddComponent<Button>();
    GameObject* front = Widget("Resume", {0.5f, 0.5f}, {0, 0}, {200, 60}, back);
    auto* resume = front->AddComponent<Button>();
    int clicks = 0;
    auto sub = resume->onClick.Subscribe([&] { ++clicks; });
    const glm::ivec2 screen{1280, 720};
    EXPECT_EQ(ButtonAt(engine, screen, {640, 360}), resume);
    EXPECT_EQ(ButtonAt(engine, screen, {500, 300}), under) << "outside the front button";
    EXPECT_EQ(ButtonAt(engine, screen, {10, 10}), nullptr);
    EXPECT_TRUE(ClickAt(engine, screen, {640, 360}));
    EXPECT_EQ(clicks, 1);
    resume->interactable = false;
    // A button that is not interactable lets the pointer through to the one beneath it.
    EXPECT_EQ(ButtonAt(engine, screen, {640, 360}), under);
    resume->interactable = true;
    // The group sits on the parent of Resume, so it takes both buttons out at once and nothing is
    // left to hit.
    back->AddComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(ButtonAt(engine, screen, {640, 360}), nullptr) << "a faded-out panel takes no clicks";
}

// Decoding resumes at the byte after a bad one, so a stray byte between two letters costs neither
// of them. A rejected sequence gives one replacement per byte: three for the three-byte surrogate.
TEST(Utf8, DecodesCodePointsAndReplacesEachMalformedByte) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    const std::vector<Case> cases = {
        {"Kö 5€", U"Kö 5€"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFFz", U"a\uFFFDz"},
        {"\xC3", U"\uFFFD"},                      // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    for (const Case& c : cases) {
        const std::vector<char32_t> got = DecodeUtf8(c.text);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected) << c.text;
    }
    // A code point the font lacks still takes a place (as '?').
    EXPECT_EQ(Font().Layout("\xE4\xB8\xAD").size(), 1u);
}

}  // namespace
}  // namespace skirmish::engine
