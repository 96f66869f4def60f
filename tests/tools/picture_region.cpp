// Reads one part of a screenshot for what a player would see there, without comparing pixels:
// the mean colour of a rectangle (given as fractions of the picture, from the top left) must be
// `dark` (a panel or a black screen: every channel under 60), `lit` (a drawn scene: the channels
// add up to over 120) or `varied` (not one flat colour: a scene, not a cleared screen).
// Exits 0 when it holds, 1 naming the file, the rectangle and what it found otherwise.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stb/stb_image.h>

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: picture_region FILE.png X0 Y0 X1 Y1 dark|lit|varied\n");
        return 1;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* p = stbi_load(argv[1], &w, &h, &channels, 3);
    if (!p) {
        std::fprintf(stderr, "picture_region: cannot read %s: %s\n", argv[1],
                     stbi_failure_reason());
        return 1;
    }
    const auto at = [](const char* s, int size) {
        return std::clamp(static_cast<int>(std::atof(s) * size), 0, size);
    };
    const int x0 = at(argv[2], w), y0 = at(argv[3], h), x1 = at(argv[4], w), y1 = at(argv[5], h);
    const std::string rule = argv[6];
    double sum[3] = {0, 0, 0}, squares = 0;
    const double n = std::max(1, (x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* q = p + (static_cast<std::size_t>(y) * w + x) * 3;
            for (int c = 0; c < 3; ++c) {
                sum[c] += q[c];
            }
            squares += static_cast<double>(q[0] + q[1] + q[2]) * (q[0] + q[1] + q[2]);
        }
    }
    stbi_image_free(p);
    const double r = sum[0] / n, g = sum[1] / n, b = sum[2] / n;
    const double mean = r + g + b;
    const double spread = std::sqrt(std::max(0.0, squares / n - mean * mean));
    bool holds = false;
    if (rule == "dark") {
        holds = r < 60 && g < 60 && b < 60;
    } else if (rule == "lit") {
        holds = mean > 120;
    } else if (rule == "varied") {
        holds = spread > 12;
    } else {
        std::fprintf(stderr, "picture_region: '%s' is not dark, lit or varied\n", rule.c_str());
        return 1;
    }
    std::printf("picture_region: %s [%d,%d - %d,%d] mean rgb %.0f %.0f %.0f, spread %.1f: %s %s\n",
                argv[1], x0, y0, x1, y1, r, g, b, spread, holds ? "is" : "is not", rule.c_str());
    return holds ? 0 : 1;
}
