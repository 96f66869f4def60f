/*
 * Writes small sound files into a temporary directory and checks how AudioClip reads them. The
 * clip's name comes from the file stem and its length from the header, while a damaged file raises
 * AudioClipError. Clips can also be built directly from a name and a length, without any file.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_fixture.h"

namespace skirmish::engine {
namespace {

using audio_test::TempDir;
using audio_test::WriteWav;

TEST(AudioClip, LengthComesFromTheWaveHeader) {
    TempDir dir;
    // The expected half second means 11025 samples at 22050 per second, the fixture's default
    // rate.
    WriteWav(dir.path() / "shot.wav", 11025);
    WriteWav(dir.path() / "tagged.wav", 44100, 44100, /*extraChunk=*/true);

    const AudioClipPtr shot = AudioClip::FromWavFile((dir.path() / "shot.wav").string());
    EXPECT_EQ(shot->name(), "shot");
    EXPECT_DOUBLE_EQ(shot->length(), 0.5);
    EXPECT_EQ(shot->path(), (dir.path() / "shot.wav").string());
    EXPECT_DOUBLE_EQ(AudioClip::FromWavFile((dir.path() / "tagged.wav").string())->length(), 1.0)
        << "chunks before the format are skipped, odd sizes padded";
}

TEST(AudioClip, BadSoundFilesFailAtLoadNamingTheFile) {
    TempDir dir;
    const auto write = [&](const char* name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
        return (dir.path() / name).string();
    };
    WriteWav(dir.path() / "cut.wav", 1000, 22050, false, /*claimedDataBytes=*/100000);
    // The nodata row gives its length, 12, because its bytes contain zeros at which a plain C
    // string would end.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {(dir.path() / "missing.wav").string(), "cannot be opened"},
        {write("text.wav", "hello, this is not a sound"), "not a RIFF/WAVE file"},
        {write("nodata.wav", std::string("RIFF\4\0\0\0WAVE", 12)), "no format chunk"},
        {(dir.path() / "cut.wav").string(), "truncated"},
    };
    for (const auto& c : cases) {
        try {
            AudioClip::FromWavFile(c.path);
            // Reached when loading did not throw; it records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const AudioClipError& e) {
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClip, NegativeOrNonFiniteLengthsBecomeEmpty) {
    EXPECT_EQ(AudioClip("a", -1.0).length(), 0.0);
    EXPECT_EQ(AudioClip("b", std::nan("")).length(), 0.0);
}

}  // namespace
}  // namespace skirmish::engine
