// Turned widgets and round fills on a screen canvas: what a wheel of fortune is drawn with.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/draw_list.h"
#include "platform/scene_draw/font_atlas.h"
#include "platform/scene_draw/ui_draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {
namespace {

// Twice the area of the triangles a list holds (its quads may be triangles: two corners equal).
float Area(const DrawList& list) {
    float area = 0.0f;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a(v[idx[i]].position), b(v[idx[i + 1]].position), c(v[idx[i + 2]].position);
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class UiTurnTest : public ::testing::Test {
protected:
    UiTurnTest() {
        std::string error;
        font_ = FontAtlas::Load(FontAtlas::DefaultFontFile(), error);
        GameObject* canvas = scene_.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceHeight = 720.0f;
        disc_ = scene_.CreateObject("Disc", &canvas->transform());
        auto* rect = disc_->AddComponent<UiRect>();
        rect->size = {200.0f, 200.0f};  // centred on a 1280x720 screen: (640, 360)
        image_ = disc_->AddComponent<Image>();
    }
    DrawList Screen() {
        DrawList list;
        BuildScreenUi(engine_, *font_, {1280, 720}, list);
        return list;
    }

    Engine engine_;
    Scene& scene_ = engine_.CreateLiveScene("turn");
    std::unique_ptr<FontAtlas> font_;
    GameObject* disc_ = nullptr;
    Image* image_ = nullptr;
};

TEST_F(UiTurnTest, ATurnedWidgetTurnsWithItsChildrenAboutItsMiddle) {
    GameObject* mark = scene_.CreateObject("Mark", &disc_->transform());
    auto* rect = mark->AddComponent<UiRect>();
    rect->anchoredPosition = {0.0f, 80.0f};  // above the middle
    rect->size = {10.0f, 10.0f};
    mark->AddComponent<Image>();
    disc_->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // a quarter turn anticlockwise
    const DrawList list = Screen();
    ASSERT_EQ(list.vertices().size(), 8u);
    glm::vec2 markCentre(0.0f);
    for (std::size_t i = 4; i < 8; ++i) {
        markCentre += glm::vec2(list.vertices()[i].position) * 0.25f;
    }
    EXPECT_NEAR(markCentre.x, 640.0f - 80.0f, 0.01f);  // now left of the middle
    EXPECT_NEAR(markCentre.y, 360.0f, 0.01f);
    EXPECT_NEAR(Area(list), 200.0f * 200.0f + 100.0f, 0.5f);  // turned, not stretched
}

TEST_F(UiTurnTest, ARoundFillCoversItsShareClockwiseFromTheTop) {
    image_->fillMethod = Image::FillMethod::Radial360;
    // Fills ending at a corner or the middle of an edge cover their share of the square.
    for (const float fill : {1.0f, 0.5f, 0.25f, 0.125f}) {
        image_->fillAmount = fill;
        EXPECT_NEAR(Area(Screen()), 200.0f * 200.0f * fill, 1.0f) << fill;
    }
    // A seventh (a wheel's sector) sweeps 360/7 degrees clockwise from the top, and no further.
    for (const float fill : {0.25f, 1.0f / 7.0f, 0.01f}) {
        image_->fillAmount = fill;
        const DrawList list = Screen();
        float widest = 0.0f;
        for (const DrawVertex& v : list.vertices()) {
            const glm::vec2 d = glm::vec2(v.position) - glm::vec2(640.0f, 360.0f);
            if (glm::length(d) > 1e-3f) {
                widest = std::max(widest, std::atan2(d.x, d.y) * 180.0f / 3.14159265f);
                EXPECT_GE(std::atan2(d.x, d.y), -1e-4f) << fill;
            }
        }
        EXPECT_NEAR(widest, fill * 360.0f, 0.01f) << fill;
    }
    image_->fillAmount = 0.0f;
    EXPECT_TRUE(Screen().empty());
}

}  // namespace
}  // namespace skirmish::engine
