/*
 * Checks that file names resolve only to places inside one folder, and that text is cut at a byte
 * limit without breaking characters. The first test lays out a temporary tree of real files and
 * links, then runs a table of names through ResolveInside; each row gives either the expected path
 * or a part of the refusal. The second test does the same for Utf8Prefix, then tries Excerpt on an
 * oversized text and on one with control characters.
 */
#include "platform/core/confined_path.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/bounded_text.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish::engine {
namespace {

namespace fs = std::filesystem;

TEST(ResolveInside, NamesAreFollowedOnlyWhileTheyStayInTheFolder) {
    TemporaryFolder root;
    const fs::path sprites = root.path() / "sprites";
    fs::create_directories(sprites / "hud");
    fs::create_directories(root.path() / "secrets");
    std::ofstream(sprites / "crosshair.png") << "png";
    std::ofstream(root.path() / "secrets/key.png") << "png";
    fs::create_symlink("crosshair.png", sprites / "alias.png");
    // A relative link is followed from the folder that holds it, so this one leads to
    // secrets/key.png beside sprites.
    fs::create_symlink("../secrets/key.png", sprites / "out.png");
    fs::create_symlink(root.path() / "secrets/new.png", sprites / "dangling.png");
    // The first hop stays in the folder and only the second leaves it, so judging one hop would
    // not be enough.
    fs::create_symlink("out.png", sprites / "chain.png");
    fs::create_symlink(root.path() / "secrets", sprites / "room");
    fs::create_symlink("loop2.png", sprites / "loop1.png");
    fs::create_symlink("loop1.png", sprites / "loop2.png");

    struct Case {
        std::string name;
        std::string resolved;  // relative to the folder; empty when refused
        const char* why = "";  // part of the refusal
    };
    // The NUL row passes its length, 7, because a string built from the bare literal would end at
    // the NUL and hold just "a".
    const std::vector<Case> cases = {
        {"crosshair.png", "crosshair.png"},
        {"hud/button.png", "hud/button.png"},  // missing files resolve: opening them fails later
        {"./hud//button.png", "hud/button.png"},
        {"alias.png", "crosshair.png"},
        {"", "", "is empty"},
        {std::string("a\0b.png", 7), "", "NUL"},
        {"/etc/passwd", "", "absolute"},
        {"../secrets/key.png", "", "'..'"},
        {"hud/../../secrets/key.png", "", "'..'"},
        {"out.png", "", "outside"},
        {"dangling.png", "", "outside"},  // opening it would create secrets/new.png
        {"chain.png", "", "outside"},
        {"room/key.png", "", "outside"},
        {"loop1.png", "", "cannot be resolved"},
    };
    for (const Case& c : cases) {
        const ConfinedPath got = ResolveInside(sprites, c.name);
        if (c.resolved.empty()) {
            EXPECT_FALSE(got) << c.name << " resolved to " << got.path;
            // An empty piece of text is found in any string, so a refused row needs its own why
            // for this check to mean something.
            EXPECT_NE(got.refusal.find(c.why), std::string::npos) << c.name << ": " << got.refusal;
        } else {
            EXPECT_TRUE(got) << c.name << ": " << got.refusal;
            // The result is the real location, so the expectation is built on the canonical folder
            // too; the temporary folder may itself lie behind a link.
            EXPECT_EQ(got.path, fs::canonical(sprites) / c.resolved) << c.name;
        }
    }

    // The folder itself may be reached through a link; names are judged where it really is.
    fs::create_symlink(sprites, root.path() / "linked");
    const ConfinedPath through = ResolveInside(root.path() / "linked", "alias.png");
    ASSERT_TRUE(through) << through.refusal;
    EXPECT_EQ(through.path, fs::canonical(sprites) / "crosshair.png");
    EXPECT_FALSE(ResolveInside(root.path() / "linked", "out.png"));
}

TEST(BoundedText, CutsNeverSplitACharacterAndExcerptsStayOneShortLine) {
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::string prefix;
    };
    const std::string e = "\xC3\xA9";             // é, two bytes
    const std::string clef = "\xF0\x9D\x84\x9E";  // a four-byte character
    const std::vector<Case> cases = {
        {"abc", 5, "abc"},
        {"abcdef", 3, "abc"},
        {"a" + e, 2, "a"},  // the cut would fall inside é
        {e + e, 3, e},
        {"ab" + clef, 5, "ab"},
        {"ab" + clef, 6, "ab" + clef},
        {"\x80\x80\x80\x80\x80", 2, "\x80\x80"},  // not UTF-8: cut at the byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Prefix(c.text, c.maxBytes), c.prefix) << c.text << " at " << c.maxBytes;
    }

    const std::string huge(1 << 20, 'x');
    const std::string excerpt = Excerpt(huge);
    EXPECT_LT(excerpt.size(), 100u);
    EXPECT_NE(excerpt.find("1048576 bytes"), std::string::npos) << excerpt;
    // The doubled backslash expects the four visible characters \x0A in place of the line break.
    EXPECT_EQ(Excerpt("two\nlines\x7F"), "two\\x0Alines\\x7F");
}

}  // namespace
}  // namespace skirmish::engine
