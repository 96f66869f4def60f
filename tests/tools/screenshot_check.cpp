// Checks a screenshot written by `skirmish --screenshot`: the expected size, not one flat colour,
// a lit floor that is not sky across the bottom rows, and with --sky, sky (blue above all)
// across the top rows. Exits 0 when it holds, 1 with the reason otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stb/stb_image.h>

namespace {

struct Mean {
    double r = 0, g = 0, b = 0;
};

// Averages each channel over the rows from `from` up to but not including `to`. Each sample is
// divided by the pixel count as it is added, so the sums end as means; an empty band stays at 0.
Mean Rows(const unsigned char* p, int w, int from, int to) {
    Mean m;
    const double n = static_cast<double>(w) * (to - from);
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* q = p + (static_cast<std::size_t>(y) * w + x) * 3;
            m.r += q[0] / n;
            m.g += q[1] / n;
            m.b += q[2] / n;
        }
    }
    return m;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "screenshot_check: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "--sky")) {
        return Fail("usage: screenshot_check FILE.png WIDTH HEIGHT [--sky]");
    }
    const bool wantSky = argc == 5;
    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels gives RGB pixels whatever the file holds, which the steps of 3 below
    // rely on.
    unsigned char* p = stbi_load(argv[1], &w, &h, &channels, 3);
    if (!p) {
        return Fail(std::string("cannot read ") + argv[1] + ": " + stbi_failure_reason());
    }
    const int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
    if (w != wantW || h != wantH) {
        return Fail("size " + std::to_string(w) + "x" + std::to_string(h) + ", expected " +
                    std::to_string(wantW) + "x" + std::to_string(wantH));
    }
    // Counts changes between neighbouring pixels in reading order, not different colours, and
    // stops at 50. Two flat bands, one above the other, give 1 change and fail; two flat halves
    // side by side, 100 rows high, change in every row and pass.
    int distinct = 0;
    for (int i = 1; i < w * h && distinct < 50; ++i) {
        const unsigned char* a = p + (i - 1) * 3;
        const unsigned char* b = p + i * 3;
        distinct += (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ? 1 : 0;
    }
    const Mean sky = Rows(p, w, 0, h / 8);
    const Mean floor = Rows(p, w, h - h / 8, h);
    stbi_image_free(p);
    if (distinct < 50) {
        return Fail("the picture is (nearly) one flat colour");
    }
    // Blue has to lead both other channels: a mean of 100 130 150 is sky, an even grey of 120 is
    // not.
    if (wantSky && !(sky.b > sky.r + 30 && sky.b > sky.g + 10)) {
        return Fail("the top rows are not sky: mean rgb " + std::to_string(sky.r) + " " +
                    std::to_string(sky.g) + " " + std::to_string(sky.b));
    }
    // Blue more than 20 above red means sky where the floor belongs; a sum under 60, such as 15 15
    // 15, means unlit.
    if (floor.b > floor.r + 20 || (floor.r + floor.g + floor.b) < 60) {
        return Fail("the bottom rows are not a lit floor: mean rgb " + std::to_string(floor.r) +
                    " " + std::to_string(floor.g) + " " + std::to_string(floor.b));
    }
    std::printf("screenshot_check: %s ok (%dx%d)\n", argv[1], w, h);
    return 0;
}
