// Sprite names come from the data assets; the cache opens pictures in its sprite folder only.
#include "platform/render/texture_cache.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "platform/scene_draw/font_atlas.h"
#include "render_fixture.h"

namespace skirmish::engine {
namespace {

namespace fs = std::filesystem;

// Compares texture ids: a refused name must give the same one as a picture that does not exist.
TEST(TextureCacheTest, ANameLeadingOutOfTheSpriteFolderIsDrawnWhiteAndNeverOpened) {
    if (!Shared().renderer) {
        GTEST_SKIP() << "no GL";
    }
    std::string error;
    const std::unique_ptr<FontAtlas> font = FontAtlas::Load(FontAtlas::DefaultFontFile(), error);
    ASSERT_TRUE(font) << error;

    TemporaryFolder root;
    const fs::path shipped = fs::path(SKIRMISH_ASSET_DIR) / "sprites" / "crosshair.png";
    fs::create_directories(root.path() / "sprites");
    fs::create_directories(root.path() / "elsewhere");
    fs::copy_file(shipped, root.path() / "sprites/cross.png");
    // A copy of a valid picture, so if the cache did open it, it would load and get an id other
    // than white.
    fs::copy_file(shipped, root.path() / "elsewhere/secret.png");
    // The link itself lies in the sprite folder and its name looks harmless; only following it
    // shows that the picture is elsewhere.
    fs::create_symlink(root.path() / "elsewhere/secret.png", root.path() / "sprites/linked.png");

    TextureCache cache(*font, root.path() / "sprites");
    LogCapture log;
    const GLuint white = cache.Get("no_such_picture");
    EXPECT_NE(cache.Get("cross"), white) << "a picture in the folder loads";
    // Given without its extension, like the other names, because the cache adds .png itself, as
    // the expected warnings show.
    const std::string absolute = (root.path() / "elsewhere/secret").string();
    for (const std::string& name :
         {std::string("../elsewhere/secret"), std::string("linked"), absolute}) {
        EXPECT_EQ(cache.Get(name), white) << name << " was opened";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'" + name + ".png'")) << name;
    }
    // Each of the three names breaks the rule in its own way, and the log must give a separate
    // reason for each.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "climbs out"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside the folder"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "absolute"));
}

}  // namespace
}  // namespace skirmish::engine
