// Draws the game's pictures into assets/sprites/ (run: build/default/make_sprites assets/sprites).
// Everything is made from shapes here, so the game ships no third-party art. Shapes are drawn
// at four times the size and averaged down, for smooth edges.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <stb/stb_image_write.h>

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr int kSuper = 4;

class Picture {
public:
    Picture(int w, int h)
        : w_(w), h_(h), px_(static_cast<std::size_t>(w * h * kSuper * kSuper), {0, 0, 0, 0}) {}

    // Paints every sample (in picture units, y down) for which `inside` holds.
    void Fill(const std::function<bool(float, float)>& inside, Rgba c) {
        for (int y = 0; y < h_ * kSuper; ++y) {
            for (int x = 0; x < w_ * kSuper; ++x) {
                const float fx = (x + 0.5f) / kSuper, fy = (y + 0.5f) / kSuper;
                if (inside(fx, fy)) {
                    Rgba& p = px_[static_cast<std::size_t>(y * w_ * kSuper + x)];
                    p = {c.r * c.a + p.r * (1 - c.a), c.g * c.a + p.g * (1 - c.a),
                         c.b * c.a + p.b * (1 - c.a), c.a + p.a * (1 - c.a)};
                }
            }
        }
    }
    void Circle(float cx, float cy, float r, Rgba c) {
        Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
             c);
    }
    void Ring(float cx, float cy, float r0, float r1, Rgba c) {
        Fill(
            [=](float x, float y) {
                const float d = std::hypot(x - cx, y - cy);
                return d >= r0 && d <= r1;
            },
            c);
    }
    void Rect(float x0, float y0, float x1, float y1, Rgba c, float round = 0) {
        Fill(
            [=](float x, float y) {
                const float dx = std::max({x0 + round - x, 0.0f, x - (x1 - round)});
                const float dy = std::max({y0 + round - y, 0.0f, y - (y1 - round)});
                return x >= x0 && x <= x1 && y >= y0 && y <= y1 &&
                       dx * dx + dy * dy <= round * round;
            },
            c);
    }
    void Triangle(float ax, float ay, float bx, float by, float cx, float cy, Rgba c) {
        Fill(
            [=](float x, float y) {
                const auto side = [&](float px, float py, float qx, float qy) {
                    return (qx - px) * (y - py) - (qy - py) * (x - px);
                };
                const float s0 = side(ax, ay, bx, by), s1 = side(bx, by, cx, cy),
                            s2 = side(cx, cy, ax, ay);
                return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
            },
            c);
    }
    // A closed outline, filled by the even-odd rule (so it may be concave).
    void Polygon(const std::vector<std::array<float, 2>>& points, Rgba c) {
        Fill(
            [&points](float x, float y) {
                bool inside = false;
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const auto [xi, yi] = points[i];
                    const auto [xj, yj] = points[j];
                    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                        inside = !inside;
                    }
                }
                return inside;
            },
            c);
    }
    // A stroke of width `w` with round ends.
    void Line(float x0, float y0, float x1, float y1, float w, Rgba c) {
        Fill(
            [=](float x, float y) {
                const float dx = x1 - x0, dy = y1 - y0;
                const float len2 = dx * dx + dy * dy;
                const float t =
                    len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0;
                return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w * 0.5f;
            },
            c);
    }
    // Sets every sample to the colour `at` gives for it (in picture units, y down): pictures
    // whose colour varies from point to point, such as a vignette.
    void Paint(const std::function<Rgba(float, float)>& at) {
        for (int y = 0; y < h_ * kSuper; ++y) {
            for (int x = 0; x < w_ * kSuper; ++x) {
                px_[static_cast<std::size_t>(y * w_ * kSuper + x)] =
                    at((x + 0.5f) / kSuper, (y + 0.5f) / kSuper);
            }
        }
    }
    // Makes every sample for which `inside` holds transparent again (holes, cut-outs).
    void Erase(const std::function<bool(float, float)>& inside) {
        for (int y = 0; y < h_ * kSuper; ++y) {
            for (int x = 0; x < w_ * kSuper; ++x) {
                if (inside((x + 0.5f) / kSuper, (y + 0.5f) / kSuper)) {
                    px_[static_cast<std::size_t>(y * w_ * kSuper + x)] = {0, 0, 0, 0};
                }
            }
        }
    }
    bool Save(const std::filesystem::path& file) const {
        std::vector<unsigned char> out(static_cast<std::size_t>(w_ * h_ * 4));
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                Rgba sum{0, 0, 0, 0};
                for (int sy = 0; sy < kSuper; ++sy) {
                    for (int sx = 0; sx < kSuper; ++sx) {
                        const Rgba& p = px_[static_cast<std::size_t>(
                            (y * kSuper + sy) * w_ * kSuper + x * kSuper + sx)];
                        sum = {sum.r + p.r * p.a, sum.g + p.g * p.a, sum.b + p.b * p.a,
                               sum.a + p.a};
                    }
                }
                const float a = sum.a / (kSuper * kSuper);
                unsigned char* o = &out[static_cast<std::size_t>((y * w_ + x) * 4)];
                const auto byte = [](float v) {
                    return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
                };
                o[0] = byte(sum.a > 0 ? sum.r / sum.a : 0);
                o[1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
                o[2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
                o[3] = byte(a);
            }
        }
        return stbi_write_png(file.string().c_str(), w_, h_, 4, out.data(), w_ * 4) != 0;
    }

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

Rgba Hue(float h, float s = 0.6f, float v = 0.85f) {
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1)), m = v - c;
    const int i = static_cast<int>(h * 6) % 6;
    const float r[] = {c, x, 0, 0, x, c}, g[] = {x, c, c, x, 0, 0}, b[] = {0, 0, x, c, c, x};
    return {r[i] + m, g[i] + m, b[i] + m, 1};
}

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kDark{0.1f, 0.1f, 0.12f, 1};
constexpr Rgba kEdge{0, 0, 0, 0.55f};
constexpr float kPi = 3.14159265f;

// The HUD's icons, 96 units square, white (the widget tints them) unless they are things with
// colours of their own (the medikit, the grenade).
Picture Turret() {
    Picture p(96, 96);
    p.Line(48, 58, 22, 88, 7, kWhite);
    p.Line(48, 58, 74, 88, 7, kWhite);
    p.Line(48, 58, 48, 88, 7, kWhite);
    p.Rect(28, 34, 64, 60, kWhite, 8);
    p.Rect(60, 40, 92, 48, kWhite, 3);
    p.Rect(36, 22, 52, 36, kWhite, 3);
    return p;
}

Picture Jet() {
    Picture p(96, 96);
    // clang-format off
    const std::vector<std::array<float, 2>> outline{
        {48, 6}, {56, 26}, {56, 44}, {92, 64}, {92, 72}, {56, 62}, {55, 78}, {68, 88}, {68, 92},
        {48, 87}, {28, 92}, {28, 88}, {41, 78}, {40, 62}, {4, 72}, {4, 64}, {40, 44}, {40, 26}};
    // clang-format on
    p.Polygon(outline, kWhite);
    return p;
}

Picture Chopper() {
    Picture p(96, 96);
    p.Rect(6, 14, 90, 20, kWhite, 3);  // rotor
    p.Rect(45, 18, 51, 30, kWhite);    // mast
    p.Fill([](float x, float y) { return std::hypot((x - 40) / 26, (y - 46) / 17) <= 1; },
           kWhite);                                               // cabin
    p.Polygon({{60, 40}, {92, 36}, {92, 44}, {60, 54}}, kWhite);  // tail boom
    p.Rect(84, 26, 92, 46, kWhite, 2);                            // tail rotor
    p.Line(22, 64, 24, 74, 5, kWhite);
    p.Line(54, 64, 52, 74, 5, kWhite);
    p.Rect(12, 72, 66, 78, kWhite, 3);  // skid
    p.Fill([](float x, float y) { return std::hypot((x - 26) / 10, (y - 42) / 8) <= 1; },
           {0.2f, 0.25f, 0.3f, 1});  // window
    return p;
}

Picture Trefoil() {
    Picture p(96, 96);
    p.Circle(48, 48, 8, kWhite);
    p.Fill(
        [](float x, float y) {
            const float d = std::hypot(x - 48, y - 48);
            if (d < 13 || d > 42) {
                return false;
            }
            float a = std::atan2(y - 48, x - 48) * 180 / kPi + 90;  // 0 at the top
            a = std::fmod(a + 360 + 30, 120.0f);
            return a < 60;
        },
        kWhite);
    return p;
}

Picture Medikit() {
    Picture p(96, 96);
    p.Rect(34, 12, 62, 30, {0.85f, 0.85f, 0.88f, 1}, 6);  // handle
    p.Erase([](float x, float y) { return x > 40 && x < 56 && y > 18 && y < 28; });
    p.Rect(8, 26, 88, 86, {0.1f, 0.1f, 0.1f, 0.6f}, 12);
    p.Rect(10, 28, 86, 84, {0.86f, 0.16f, 0.16f, 1}, 10);
    p.Rect(40, 38, 56, 74, kWhite, 2);
    p.Rect(30, 48, 66, 64, kWhite, 2);
    return p;
}

Picture Grenade() {
    Picture p(96, 96);
    const Rgba olive{0.42f, 0.5f, 0.24f, 1};
    p.Fill([](float x, float y) { return std::hypot((x - 44) / 27, (y - 58) / 32) <= 1.08f; },
           {0.1f, 0.12f, 0.06f, 1});
    p.Fill([](float x, float y) { return std::hypot((x - 44) / 27, (y - 58) / 32) <= 1; }, olive);
    for (const float y : {44.0f, 58.0f, 72.0f}) {
        p.Rect(20, y - 1.5f, 68, y + 1.5f, {0.25f, 0.3f, 0.13f, 1});
    }
    p.Rect(38, 28, 52, 38, {0.6f, 0.62f, 0.65f, 1}, 2);                            // fuse
    p.Polygon({{48, 26}, {78, 34}, {76, 44}, {50, 34}}, {0.7f, 0.72f, 0.75f, 1});  // lever
    p.Ring(30, 22, 7, 10, {0.8f, 0.8f, 0.82f, 1});                                 // pin ring
    return p;
}

Picture Reticle(bool dot) {
    Picture p(96, 96);
    p.Ring(48, 48, 26, 33, kWhite);
    for (const auto& [x0, y0, x1, y1] : {std::array<float, 4>{48, 4, 48, 30},
                                         {48, 66, 48, 92},
                                         {4, 48, 30, 48},
                                         {66, 48, 92, 48}}) {
        p.Line(x0, y0, x1, y1, 6, kWhite);
    }
    if (dot) {
        p.Circle(48, 48, 6, kWhite);
    }
    return p;
}

Picture Star() {
    Picture p(96, 96);
    std::vector<std::array<float, 2>> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 ? 19.0f : 45.0f;
        const float a = -kPi / 2 + i * kPi / 5;
        points.push_back({48 + r * std::cos(a), 52 + r * std::sin(a)});
    }
    p.Polygon(points, kWhite);
    return p;
}

Picture Skull() {
    Picture p(64, 64);
    p.Circle(32, 27, 21, kWhite);
    p.Rect(20, 36, 44, 56, kWhite, 5);
    p.Circle(24, 28, 6, kDark);
    p.Circle(40, 28, 6, kDark);
    p.Triangle(32, 36, 28, 43, 36, 43, kDark);
    for (const float x : {26.0f, 32.0f, 38.0f}) {
        p.Rect(x - 1, 48, x + 1, 56, kDark);
    }
    return p;
}

// A soldier's head and shoulders, as on the headshot objective.
Picture Head() {
    Picture p(96, 96);
    p.Circle(48, 36, 22, kWhite);
    p.Rect(14, 64, 82, 100, kWhite, 22);
    p.Ring(48, 36, 9, 13, {0.9f, 0.2f, 0.15f, 1});
    p.Circle(48, 36, 3, {0.9f, 0.2f, 0.15f, 1});
    return p;
}

Picture Heart() {
    Picture p(96, 96);
    p.Fill(
        [](float x, float y) {
            const float u = (x - 48) / 40, v = (52 - y) / 40;  // y up
            const float a = u * u + v * v - 0.5f;
            return a * a * a - u * u * v * v * v <= 0;
        },
        kWhite);
    return p;
}

Picture Vehicle() {
    Picture p(96, 96);
    p.Rect(8, 56, 88, 80, kWhite, 10);  // hull and tracks
    p.Rect(28, 38, 66, 58, kWhite, 8);  // turret
    p.Rect(62, 44, 94, 50, kWhite, 2);  // gun
    for (const float x : {20.0f, 36.0f, 52.0f, 68.0f, 80.0f}) {
        p.Circle(x, 70, 5, kDark);
    }
    return p;
}

// A square frame with rounded corners, open in the middle so what it frames shows through.
Picture Frame(int size, float width) {
    Picture p(size, size);
    const float s = static_cast<float>(size);
    p.Rect(0, 0, s, s, kEdge, 12);
    p.Rect(1.5f, 1.5f, s - 1.5f, s - 1.5f, kWhite, 10);
    p.Erase(
        [=](float x, float y) { return x > width && x < s - width && y > width && y < s - width; });
    return p;
}

// The phone's thumb controls.
Picture StickBase() {
    Picture p(256, 256);
    p.Circle(128, 128, 124, {0, 0, 0, 0.3f});
    p.Ring(128, 128, 112, 124, kWhite);
    for (int i = 0; i < 4; ++i) {
        const float a = i * kPi / 2, c = std::cos(a), s = std::sin(a);
        const auto at = [&](float along, float across) {
            return std::array<float, 2>{128 + c * along - s * across, 128 + s * along + c * across};
        };
        const auto tip = at(104, 0), l = at(84, -14), r = at(84, 14);
        p.Triangle(tip[0], tip[1], l[0], l[1], r[0], r[1], {1, 1, 1, 0.8f});
    }
    return p;
}

Picture Bullet() {
    Picture p(96, 96);
    p.Fill(
        [](float x, float y) {
            if (x < 36 || x > 60 || y > 80) {
                return false;
            }
            return y > 40 || std::hypot((x - 48) / 12, (y - 40) / 28) <= 1;
        },
        kWhite);
    p.Rect(33, 80, 63, 88, kWhite, 2);
    p.Rect(36, 52, 60, 56, kDark);
    return p;
}

Picture UpArrow() {
    Picture p(96, 96);
    p.Polygon({{48, 8}, {88, 50}, {64, 50}, {64, 88}, {32, 88}, {32, 50}, {8, 50}}, kWhite);
    return p;
}

Picture ReloadArrow() {
    Picture p(96, 96);
    p.Fill(
        [](float x, float y) {
            const float d = std::hypot(x - 48, y - 50);
            const float a = std::atan2(y - 50, x - 48);
            return d >= 26 && d <= 36 && !(a < -1.2f && a > -2.6f);
        },
        kWhite);
    p.Triangle(58, 4, 58, 36, 80, 20, kWhite);
    return p;
}

}  // namespace

// The colour of one point of the lens, in units of the picture's half size (0 at the centre).
Rgba LensAt(float x, float y) {
    const float d = std::hypot(x, y);
    constexpr float kWindow = 0.94f;  // the glass's radius
    if (d > kWindow) {
        return {0, 0, 0, 1};
    }
    // A darkening towards the rim, as a real tube vignettes.
    const float rim = std::clamp((d - 0.72f) / (kWindow - 0.72f), 0.0f, 1.0f);
    Rgba c{0.0f, 0.02f, 0.05f, rim * rim * 0.85f};
    // The reticle: hairlines across the middle, thicker posts towards the rim, a dot in the
    // centre and mil marks along both lines.
    const float ax = std::abs(x), ay = std::abs(y);
    const float hair = 0.0035f, post = 0.014f;
    const bool line = (ay < hair && ax < kWindow) || (ax < hair && ay < kWindow);
    const bool posts = (ay < post && ax > 0.45f) || (ax < post && y > 0.45f);
    bool marks = false;
    for (int m = 1; m <= 4; ++m) {
        const float at = 0.08f * m;
        marks |= std::abs(ax - at) < 0.006f && ay < 0.025f;
        marks |= std::abs(ay - at) < 0.006f && ax < 0.025f;
    }
    const bool dot = d < 0.008f;
    if (line || posts || marks || dot) {
        c = {0, 0, 0, 1};
    }
    return c;
}

// The view through a rifle scope, black outside a round window, with a fine reticle across the
// glass. The HUD stretches it over the screen's height and fills the sides with black.
Picture ScopeLens() {
    constexpr int kSize = 512;
    Picture p(kSize, kSize);
    p.Paint(
        [](float x, float y) { return LensAt(x / kSize * 2.0f - 1.0f, y / kSize * 2.0f - 1.0f); });
    return p;
}

// The ad network's house cards (16:9) and the house ads' banners (4:1): a gradient in the card's
// colour with light diagonal bands, and an emblem of what it advertises.
Picture AdBackdrop(int w, int h, float hue) {
    Picture p(w, h);
    p.Paint([=](float x, float y) {
        const float t = y / static_cast<float>(h);
        Rgba c = Hue(hue, 0.65f, 0.85f - 0.45f * t);
        if (static_cast<int>((x + y) / 48.0f) % 2 == 0) {
            c = {c.r * 1.08f, c.g * 1.08f, c.b * 1.08f, 1};
        }
        return c;
    });
    return p;
}

template <typename Save>
void AdPictures(const Save& save) {
    const Rgba shade{0, 0, 0, 0.35f};
    {  // Team deathmatch: two rifles crossed over five and five.
        Picture p = AdBackdrop(640, 360, 0.6f);
        p.Circle(320, 170, 120, shade);
        p.Line(220, 250, 420, 90, 18, kWhite);
        p.Line(420, 250, 220, 90, 18, kWhite);
        p.Rect(400, 70, 450, 100, kWhite, 6);
        p.Rect(190, 70, 240, 100, kWhite, 6);
        for (int i = 0; i < 5; ++i) {
            p.Circle(60 + 36 * static_cast<float>(i), 320, 13, kWhite);
            p.Circle(436 + 36 * static_cast<float>(i), 320, 13, {0.95f, 0.3f, 0.3f, 1});
        }
        save(p, "adcard_tdm");
    }
    {  // The battle pass: a star over a ladder of tiers.
        Picture p = AdBackdrop(640, 360, 0.12f);
        for (int i = 0; i < 6; ++i) {
            const float x = 70 + 90 * static_cast<float>(i);
            p.Rect(x, 300 - 30 * static_cast<float>(i), x + 70, 330, shade, 8);
            p.Rect(x + 6, 306 - 30 * static_cast<float>(i), x + 64, 324, kWhite, 6);
        }
        std::vector<std::array<float, 2>> star;
        for (int k = 0; k < 10; ++k) {
            const float a = kPi * static_cast<float>(k) / 5.0f - kPi / 2.0f;
            const float r = k % 2 == 0 ? 95.0f : 40.0f;
            star.push_back({320 + r * std::cos(a), 130 + r * std::sin(a)});
        }
        p.Polygon(star, kWhite);
        save(p, "adcard_battlepass");
    }
    {  // Zombie levels: a green head with hollow eyes.
        Picture p = AdBackdrop(640, 360, 0.3f);
        p.Circle(320, 170, 125, shade);
        p.Circle(320, 160, 100, {0.75f, 0.9f, 0.6f, 1});
        p.Circle(282, 145, 24, kDark);
        p.Circle(358, 145, 24, kDark);
        for (int i = 0; i < 5; ++i) {
            p.Rect(270 + 20 * static_cast<float>(i), 205, 284 + 20 * static_cast<float>(i), 235,
                   kDark, 3);
        }
        save(p, "adcard_zombie");
    }
    {  // The shop's gem chest: a cut gem over a chest.
        Picture p = AdBackdrop(640, 360, 0.8f);
        p.Rect(200, 210, 440, 320, {0.45f, 0.28f, 0.12f, 1}, 10);
        p.Rect(200, 250, 440, 262, {0.95f, 0.78f, 0.2f, 1});
        p.Polygon({{320, 40}, {400, 100}, {320, 230}, {240, 100}}, {0.6f, 0.95f, 1.0f, 1});
        p.Polygon({{320, 40}, {400, 100}, {320, 100}}, kWhite);
        save(p, "adcard_shop");
    }
    {  // Domination: a flag in the capture ring.
        Picture p = AdBackdrop(640, 360, 0.03f);
        p.Ring(320, 260, 150, 170, kWhite);
        p.Rect(310, 60, 322, 270, kWhite, 3);
        p.Polygon({{322, 66}, {450, 100}, {322, 140}}, {0.98f, 0.85f, 0.2f, 1});
        save(p, "adcard_domination");
    }
    {  // House ads for the studio's other apps.
        Picture rally = AdBackdrop(720, 180, 0.58f);
        rally.Rect(250, 80, 470, 130, kWhite, 14);
        rally.Rect(300, 50, 420, 90, kWhite, 14);
        rally.Circle(300, 135, 24, kDark);
        rally.Circle(420, 135, 24, kDark);
        save(rally, "house_rally");
        Picture courier = AdBackdrop(720, 180, 0.08f);
        courier.Polygon({{230, 100}, {500, 70}, {520, 85}, {500, 100}}, kWhite);
        courier.Polygon({{340, 90}, {420, 20}, {440, 25}, {400, 92}}, kWhite);
        courier.Polygon({{350, 96}, {420, 160}, {440, 155}, {400, 98}}, kWhite);
        save(courier, "house_courier");
        Picture garden = AdBackdrop(720, 180, 0.33f);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 2; ++j) {
                garden.Rect(260 + 52 * static_cast<float>(i), 40 + 52 * static_cast<float>(j),
                            304 + 52 * static_cast<float>(i), 84 + 52 * static_cast<float>(j),
                            Hue(0.2f + 0.12f * static_cast<float>(i + j), 0.5f, 0.95f), 6);
            }
        }
        save(garden, "house_garden");
    }
    {  // The networks' "about this ad" mark.
        Picture mark(32, 32);
        mark.Triangle(4, 4, 28, 16, 4, 28, {0.2f, 0.6f, 0.9f, 1});
        mark.Rect(9, 13, 12, 22, kWhite);
        mark.Circle(10.5f, 9.5f, 1.8f, kWhite);
        save(mark, "ad_choices");
        // The reminders' small icon, under the resource name the notifications ask for.
        Picture icon(64, 64);
        icon.Circle(32, 32, 31, {0.2f, 0.45f, 0.8f, 1});
        icon.Ring(32, 32, 14, 19, kWhite);
        icon.Rect(30, 6, 34, 24, kWhite);
        icon.Rect(30, 40, 34, 58, kWhite);
        icon.Rect(6, 30, 24, 34, kWhite);
        icon.Rect(40, 30, 58, 34, kWhite);
        save(icon, "my_custom_icon_id");
    }
}

// A weapon's side view for the weapon lists and the kit panel's buttons, 192 by 96, barrel to
// the right, white (the widget tints it). The classes differ where a glance tells them apart:
// barrel length, magazine, scope, stock, the shotgun's pump, the machine gun's box.
enum class WeaponPicture { Assault, Smg, Sniper, Shotgun, MachineGun, Pistol };

Picture WeaponSide(WeaponPicture kind) {
    using W = WeaponPicture;
    Picture p(192, 96);
    if (kind == W::Pistol) {
        p.Rect(52, 30, 142, 46, kWhite, 3);                               // slide
        p.Polygon({{60, 44}, {86, 44}, {80, 84}, {56, 84}}, kWhite);      // grip
        p.Rect(84, 46, 100, 58, kWhite, 4);                               // trigger guard
        return p;
    }
    const float barrel = kind == W::Sniper ? 186 : kind == W::Smg ? 150 : 172;
    p.Rect(54, 36, 128, 54, kWhite, 3);          // receiver
    p.Rect(126, 40, barrel, 46, kWhite, 2);      // barrel
    p.Polygon({{64, 52}, {80, 52}, {74, 74}, {60, 74}}, kWhite);  // grip
    if (kind != W::Smg) {
        p.Polygon({{8, 40}, {56, 38}, {56, 54}, {10, 64}}, kWhite);  // stock
    } else {
        p.Rect(30, 42, 56, 46, kWhite);  // folded wire stock
        p.Rect(28, 42, 32, 58, kWhite);
    }
    switch (kind) {
        case W::Assault:
            p.Polygon({{96, 52}, {110, 52}, {116, 80}, {102, 82}}, kWhite);  // curved magazine
            break;
        case W::Smg:
            p.Rect(96, 52, 106, 86, kWhite, 2);  // long straight magazine
            break;
        case W::Sniper:
            p.Rect(70, 22, 122, 32, kWhite, 4);  // scope
            p.Rect(84, 30, 90, 36, kWhite);
            p.Rect(104, 30, 110, 36, kWhite);
            p.Rect(98, 52, 108, 64, kWhite, 2);  // short box magazine
            break;
        case W::Shotgun:
            p.Rect(132, 46, 168, 56, kWhite, 3);  // pump under the barrel
            break;
        case W::MachineGun:
            p.Rect(88, 54, 118, 80, kWhite, 3);  // ammunition box
            p.Line(150, 46, 142, 78, 3, kWhite);  // bipod
            p.Line(150, 46, 160, 78, 3, kWhite);
            break;
        case W::Pistol:
            break;
    }
    return p;
}

// A cog: eight teeth round a ring, the settings' button.
Picture Gear() {
    Picture p(64, 64);
    p.Fill(
        [](float x, float y) {
            const float u = x - 32, v = y - 32, r = std::hypot(u, v);
            const float a = std::atan2(v, u);
            const float tooth = std::fmod(a + 3.14159265f * 2.0f, 3.14159265f / 4.0f);
            const bool onTooth = tooth < 3.14159265f / 8.0f;
            return r >= 10 && (r <= 22 || (onTooth && r <= 29));
        },
        kWhite);
    return p;
}

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "assets/sprites";
    std::filesystem::create_directories(dir);
    int failures = 0;
    const auto save = [&](const Picture& p, const std::string& name) {
        if (!p.Save(dir / (name + ".png"))) {
            std::fprintf(stderr, "make_sprites: cannot write %s\n",
                         (dir / (name + ".png")).c_str());
            ++failures;
        }
    };
    char name[32];

    {  // White pictures, tinted by the widget's colour.
        Picture bar(128, 16);
        bar.Rect(0, 0, 128, 16, {0, 0, 0, 0.55f}, 4);
        bar.Rect(1.5f, 1.5f, 126.5f, 14.5f, kWhite, 3);
        save(bar, "health_bar");
        Picture marker(64, 64);
        marker.Triangle(6, 10, 58, 10, 32, 56, kDark);
        marker.Triangle(13, 14, 51, 14, 32, 47, kWhite);
        save(marker, "team_marker");
        Picture dot(32, 32);
        dot.Circle(16, 16, 15, kDark);
        dot.Circle(16, 16, 12, kWhite);
        save(dot, "map_marker");
        // Team shapes, for players who tell teams apart by shape rather than colour: each drawn
        // at the size of the picture it stands in for (a dark rim, a white face). The circle
        // is the plain marker itself.
        const auto shapes = [&](const char* head, int size) {
            const float s = static_cast<float>(size) / 64.0f;  // laid out on a 64-pixel grid
            Picture square(size, size);
            square.Rect(8 * s, 8 * s, 56 * s, 56 * s, kDark, 3 * s);
            square.Rect(14 * s, 14 * s, 50 * s, 50 * s, kWhite, 2 * s);
            save(square, std::string(head) + "_square");
            Picture triangle(size, size);
            triangle.Triangle(32 * s, 3 * s, 62 * s, 58 * s, 2 * s, 58 * s, kDark);
            triangle.Triangle(32 * s, 14 * s, 52 * s, 52 * s, 12 * s, 52 * s, kWhite);
            save(triangle, std::string(head) + "_triangle");
            Picture diamond(size, size);
            diamond.Polygon({{32 * s, 2 * s}, {62 * s, 32 * s}, {32 * s, 62 * s}, {2 * s, 32 * s}},
                            kDark);
            diamond.Polygon(
                {{32 * s, 11 * s}, {53 * s, 32 * s}, {32 * s, 53 * s}, {11 * s, 32 * s}}, kWhite);
            save(diamond, std::string(head) + "_diamond");
            Picture cross(size, size);
            cross.Rect(21 * s, 4 * s, 43 * s, 60 * s, kDark, 2 * s);
            cross.Rect(4 * s, 21 * s, 60 * s, 43 * s, kDark, 2 * s);
            cross.Rect(26 * s, 9 * s, 38 * s, 55 * s, kWhite);
            cross.Rect(9 * s, 26 * s, 55 * s, 38 * s, kWhite);
            save(cross, std::string(head) + "_cross");
            Picture circle(size, size);
            circle.Circle(32 * s, 32 * s, 30 * s, kDark);
            circle.Circle(32 * s, 32 * s, 24 * s, kWhite);
            save(circle, std::string(head) + "_circle");
        };
        shapes("map_marker", 32);
        shapes("team_marker", 64);
        // The player's own arrow on the map, pointing up (the player's heading on the map).
        Picture arrow(64, 64);
        arrow.Triangle(32, 2, 60, 60, 4, 60, kDark);
        arrow.Triangle(32, 11, 52, 53, 12, 53, kWhite);
        save(arrow, "map_arrow");
        Picture zone(128, 128);  // the capture zone: a ring over a faint disc
        zone.Circle(64, 64, 62, {1, 1, 1, 0.25f});
        zone.Ring(64, 64, 54, 62, kWhite);
        save(zone, "map_zone");
        Picture cross(64, 64);
        for (const auto& [x0, y0, x1, y1] : {std::array<float, 4>{30, 6, 34, 24},
                                             {30, 40, 34, 58},
                                             {6, 30, 24, 34},
                                             {40, 30, 58, 34}}) {
            cross.Rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, {0, 0, 0, 0.6f});
            cross.Rect(x0, y0, x1, y1, kWhite);
        }
        save(cross, "crosshair");
        Picture button(128, 128);
        button.Circle(64, 64, 62, {0, 0, 0, 0.35f});
        button.Ring(64, 64, 56, 62, kWhite);
        save(button, "button_round");
        // The menus' status strip. The battery's body is a frame the gauge's bar fills; the
        // charging bolt, the signal arcs and the memory chip are tinted by their widgets.
        Picture battery(96, 48);
        battery.Fill(
            [](float x, float y) {
                const bool outer = x >= 2 && x <= 86 && y >= 4 && y <= 44;
                const bool inner = x > 7 && x < 81 && y > 9 && y < 39;
                return outer && !inner;
            },
            kWhite);
        battery.Rect(86, 16, 94, 32, kWhite, 2);
        save(battery, "battery_frame");
        Picture bolt(48, 48);
        bolt.Polygon({{28, 2}, {8, 28}, {22, 28}, {18, 46}, {40, 18}, {26, 18}}, kDark);
        bolt.Polygon({{27, 7}, {12, 26}, {24, 26}, {21, 40}, {36, 20}, {24, 20}}, kWhite);
        save(bolt, "charging_bolt");
        Picture wifi(64, 48);
        for (const float r : {40.0f, 28.0f, 16.0f}) {
            wifi.Fill(
                [r](float x, float y) {
                    const float d = std::hypot(x - 32, y - 44);
                    return d >= r - 6 && d <= r && std::fabs(x - 32) < (44 - y) * 1.05f;
                },
                kWhite);
        }
        wifi.Circle(32, 42, 5, kWhite);
        save(wifi, "signal");
        Picture noSignal(48, 48);
        noSignal.Line(10, 10, 38, 38, 8, kDark);
        noSignal.Line(38, 10, 10, 38, 8, kDark);
        noSignal.Line(10, 10, 38, 38, 5, kWhite);
        noSignal.Line(38, 10, 10, 38, 5, kWhite);
        save(noSignal, "no_signal");
        Picture chip(48, 48);
        chip.Rect(10, 10, 38, 38, kWhite, 3);
        chip.Rect(15, 15, 33, 33, kDark, 2);
        for (int k = 0; k < 4; ++k) {
            const float at = 13 + k * 7.0f;
            chip.Rect(at, 3, at + 3, 10, kWhite);
            chip.Rect(at, 38, at + 3, 45, kWhite);
            chip.Rect(3, at, 10, at + 3, kWhite);
            chip.Rect(38, at, 45, at + 3, kWhite);
        }
        save(chip, "memory_chip");
    }
    {  // The compass strip: one full turn, a tick every 5 degrees, long ones every 45.
        Picture strip(1440, 48);
        strip.Rect(0, 0, 1440, 48, {0, 0, 0, 0.35f});
        for (int d = 0; d < 360; d += 5) {
            const float x = d * 4.0f;
            const float len = d % 45 == 0 ? 30 : (d % 15 == 0 ? 18 : 10);
            strip.Rect(x - 1.2f, 48 - len, x + 1.2f, 48, kWhite);
        }
        save(strip, "compass_strip");
    }
    for (int i = 0; i < 12; ++i) {  // Avatars: a soldier's head and shoulders on a colour.
        Picture a(96, 96);
        a.Rect(0, 0, 96, 96, Hue(i / 12.0f, 0.45f, 0.7f), 10);
        a.Rect(18, 66, 78, 100, Hue(std::fmod(i / 12.0f + 0.5f, 1.0f), 0.5f, 0.45f), 18);
        const Rgba skin = Hue(0.07f, 0.35f + 0.05f * (i % 4), 0.95f - 0.12f * (i % 3));
        a.Circle(48, 44, 20, skin);
        const Rgba gear = Hue(0.25f + 0.1f * (i % 3), 0.35f, 0.35f);
        if (i % 3 == 0) {
            a.Fill([](float x, float y) { return y < 40 && std::hypot(x - 48, y - 40) < 23; },
                   gear);  // helmet
        } else if (i % 3 == 1) {
            a.Rect(26, 22, 70, 32, gear, 4);  // cap
            a.Rect(44, 28, 80, 33, gear, 2);
        } else {
            a.Fill(
                [](float x, float y) { return std::hypot((x - 44) / 1.3f, y - 28) < 14 && y < 34; },
                gear);  // beret
        }
        std::snprintf(name, sizeof name, "avatar_%02d", i);
        save(a, name);
    }
    const Rgba metals[] = {{0.72f, 0.45f, 0.2f, 1},  {0.75f, 0.76f, 0.8f, 1},
                           {0.95f, 0.78f, 0.2f, 1},  {0.6f, 0.85f, 0.9f, 1},
                           {0.85f, 0.15f, 0.25f, 1}, {0.2f, 0.75f, 0.4f, 1}};
    for (int i = 0; i < 6; ++i) {  // Borders: a frame around an avatar, in metal colours.
        Picture b(104, 104);
        b.Fill(
            [](float x, float y) {
                const bool outer = x >= 1 && x <= 103 && y >= 1 && y <= 103;
                const bool inner = x > 8 && x < 96 && y > 8 && y < 96;
                return outer && !inner;
            },
            metals[i]);
        b.Fill(
            [](float x, float y) {
                const bool outer = x >= 3 && x <= 101 && y >= 3 && y <= 101;
                const bool inner = x > 6 && x < 98 && y > 6 && y < 98;
                return outer && !inner;
            },
            {1, 1, 1, 0.35f});
        for (const auto& [cx, cy] : {std::array<float, 2>{5, 5}, {99, 5}, {5, 99}, {99, 99}}) {
            b.Circle(cx, cy, 4 + i * 0.6f, metals[i]);
        }
        std::snprintf(name, sizeof name, "border_%02d", i);
        save(b, name);
    }
    for (int i = 0; i < 16; ++i) {  // Flags: invented banners of bands, crosses and discs.
        Picture f(64, 40);
        const Rgba c0 = Hue(i / 16.0f, 0.7f, 0.8f),
                   c1 = Hue(std::fmod(i * 0.37f, 1.0f), 0.6f, 0.95f);
        const Rgba c2 = i % 2 ? kWhite : kDark;
        switch (i % 4) {
            case 0:
                f.Rect(0, 0, 64, 14, c0), f.Rect(0, 13, 64, 27, c2), f.Rect(0, 26, 64, 40, c1);
                break;
            case 1:
                f.Rect(0, 0, 22, 40, c0), f.Rect(21, 0, 43, 40, c2), f.Rect(42, 0, 64, 40, c1);
                break;
            case 2:
                f.Rect(0, 0, 64, 40, c0), f.Rect(18, 0, 26, 40, c2), f.Rect(0, 16, 64, 24, c2);
                break;
            default:
                f.Rect(0, 0, 64, 40, c1), f.Circle(32, 20, 11, c0);
                break;
        }
        std::snprintf(name, sizeof name, "flag_%02d", i);
        save(f, name);
    }
    for (int i = 0; i < 20; ++i) {  // Ranks: chevrons by step, a ring colour by tier.
        Picture r(64, 64);
        const int tier = i / 4, chevrons = 1 + i % 4;
        r.Circle(32, 32, 30, metals[tier % 6]);
        r.Circle(32, 32, 26, kDark);
        for (int k = 0; k < chevrons; ++k) {
            const float y = 44 - k * 8.0f - (4 - chevrons) * 4.0f;
            r.Fill(
                [=](float x, float py) {
                    const float d = py - (y - 10 + std::fabs(x - 32) * 0.6f);
                    return x > 14 && x < 50 && d >= 0 && d <= 4.5f;
                },
                metals[tier % 6]);
        }
        std::snprintf(name, sizeof name, "rank_%02d", i);
        save(r, name);
    }
    {  // The match HUD: buttons, icons and frames.
        // Rounded plates in three shapes, so stretching keeps the corners round.
        for (const auto& [width, name] : {std::pair<int, const char*>{64, "hud_square"},
                                          {192, "hud_plate"},
                                          {512, "hud_strip"}}) {
            Picture plate(width, 64);
            plate.Rect(0, 0, static_cast<float>(width), 64, kWhite, 14);
            save(plate, name);
        }
        // The settings' option buttons: the chosen one a filled plate, the others an outline.
        Picture chosen(192, 64);
        chosen.Rect(0, 0, 192, 64, kWhite, 14);
        save(chosen, "option_on");
        Picture other(192, 64);
        other.Fill(
            [](float x, float y) {
                const auto inside = [&](float inset, float round) {
                    const float dx = std::max({inset + round - x, 0.0f, x - (192 - inset - round)});
                    const float dy = std::max({inset + round - y, 0.0f, y - (64 - inset - round)});
                    return x >= inset && x <= 192 - inset && y >= inset && y <= 64 - inset &&
                           dx * dx + dy * dy <= round * round;
                };
                return inside(0, 14) && !inside(5, 9);
            },
            kWhite);
        other.Rect(5, 5, 187, 59, {1, 1, 1, 0.28f}, 9);
        save(other, "option_off");
        save(Gear(), "settings");
        save(Turret(), "streak_turret");
        save(Jet(), "streak_airstrike");
        save(Chopper(), "streak_chopper");
        save(Trefoil(), "streak_nuclear");
        save(Medikit(), "medikit");
        save(Grenade(), "grenade");
        Picture autofire = Reticle(true);
        for (const float y : {8.0f, 17.0f, 26.0f}) {  // a burst, clear of the lamp below
            autofire.Rect(75, y - 3, 94, y + 3, kWhite, 3);
        }
        save(autofire, "autofire");
        Picture pause(64, 64);
        pause.Rect(16, 12, 27, 52, kWhite, 3);
        pause.Rect(37, 12, 48, 52, kWhite, 3);
        save(pause, "pause");
        save(Skull(), "kill_icon");
        Picture health(64, 64);
        health.Rect(22, 6, 42, 58, kEdge, 4);
        health.Rect(6, 22, 58, 42, kEdge, 4);
        health.Rect(24, 8, 40, 56, {0.95f, 0.3f, 0.3f, 1}, 3);
        health.Rect(8, 24, 56, 40, {0.95f, 0.3f, 0.3f, 1}, 3);
        save(health, "health_icon");
        save(Star(), "star");
        save(Frame(128, 6), "minimap_frame");
        save(Frame(128, 6), "bigmap_frame");
        Picture pointer(64, 64);
        pointer.Fill(
            [](float x, float y) {
                return std::hypot(x - 32, y - 24) <= 18 ||
                       (y >= 24 && y <= 60 && std::fabs(x - 32) <= (60 - y) * 0.5f);
            },
            kWhite);
        pointer.Circle(32, 24, 7, kDark);
        save(pointer, "map_pointer");
        Picture close(64, 64);
        close.Circle(32, 32, 30, kWhite);
        close.Erase([](float x, float y) {
            const float u = x - 32, v = y - 32;
            return (std::fabs(u - v) < 5 || std::fabs(u + v) < 5) && std::hypot(u, v) < 18;
        });
        save(close, "close");
        save(StickBase(), "stick_base");
        Picture knob(128, 128);
        knob.Circle(64, 64, 62, {1, 1, 1, 0.85f});
        knob.Ring(64, 64, 48, 54, {0, 0, 0, 0.25f});
        save(knob, "stick_knob");
        save(Bullet(), "icon_fire");
        save(Reticle(false), "icon_aim");
        save(UpArrow(), "icon_jump");
        save(ReloadArrow(), "icon_reload");
    }
    {  // The campaign's objective icons.
        save(Reticle(true), "objective_kills");
        save(Head(), "objective_headshots");
        save(Grenade(), "objective_grenade");
        save(Jet(), "objective_scorestreak");
        save(Medikit(), "objective_medikit");
        save(Vehicle(), "objective_vehicle");
        save(Heart(), "objective_health");
    }
    {  // Hit and hurt feedback, white so the HUD tints them.
        // The hit marker: four short diagonal strokes round the crosshair's gap.
        Picture hit(64, 64);
        for (const auto& [sx, sy] : {std::array<float, 2>{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
            hit.Line(32 + sx * 10, 32 + sy * 10, 32 + sx * 26, 32 + sy * 26, 7, {0, 0, 0, 0.6f});
            hit.Line(32 + sx * 11, 32 + sy * 11, 32 + sx * 25, 32 + sy * 25, 4, kWhite);
        }
        save(hit, "hit_marker");
        // The hurt vignette: clear in the middle, thickening towards the edges and corners.
        Picture vignette(256, 144);
        vignette.Paint([](float x, float y) {
            const float u = (x - 128) / 128, v = (y - 72) / 72;
            const float d = std::hypot(u, v) / std::sqrt(2.0f);
            const float a = std::clamp((d - 0.45f) / 0.55f, 0.0f, 1.0f);
            return Rgba{1, 1, 1, a * a * 0.9f};
        });
        save(vignette, "hurt_vignette");
        // Where a hit came from: an arc of a ring round the screen's middle, one picture for
        // each of eight bearings (0 = ahead, at the top; clockwise).
        for (int k = 0; k < 8; ++k) {
            Picture arc(256, 256);
            const float centre = static_cast<float>(k) * 3.14159265f / 4.0f;
            const auto inArc = [centre](float x, float y, float r0, float r1, float half) {
                const float dx = x - 128, dy = y - 128;
                const float d = std::hypot(dx, dy);
                float off = std::atan2(dx, -dy) - centre;
                off = std::remainder(off, 2.0f * 3.14159265f);
                return d >= r0 && d <= r1 && std::fabs(off) <= half;
            };
            arc.Fill([&](float x, float y) { return inArc(x, y, 100, 124, 0.36f); },
                     {0, 0, 0, 0.5f});
            arc.Fill([&](float x, float y) { return inArc(x, y, 104, 120, 0.32f); }, kWhite);
            std::snprintf(name, sizeof name, "hurt_arc_%d", k);
            save(arc, name);
        }
        // The ammunition read-out's icon: three rounds side by side.
        Picture rounds(96, 96);
        for (int i = 0; i < 3; ++i) {
            const float x = 22 + 26 * static_cast<float>(i);
            rounds.Fill(
                [x](float px, float py) {
                    return std::fabs(px - x) <= 8 && py <= 82 &&
                           (py > 36 || std::hypot((px - x) / 8, (py - 36) / 22) <= 1);
                },
                kWhite);
            rounds.Rect(x - 10, 82, x + 10, 88, kWhite, 2);
        }
        save(rounds, "icon_ammo");
    }
    {  // The menus' locks.
        // A padlock: a shackle over a body with a keyhole.
        Picture lock(64, 64);
        lock.Ring(32, 26, 12, 18, kWhite);
        lock.Erase([](float, float y) { return y > 26 && y < 30; });
        lock.Rect(12, 28, 52, 58, kWhite, 6);
        lock.Circle(32, 40, 5, kDark);
        lock.Rect(30, 42, 34, 51, kDark);
        save(lock, "lock");
    }
    {  // The rewards: a coin, a gem, and the wheel of fortune's disc and pointer.
        Picture coin(96, 96);
        coin.Circle(48, 48, 44, {0.55f, 0.36f, 0.05f, 1});
        coin.Circle(48, 48, 39, {0.98f, 0.78f, 0.2f, 1});
        coin.Ring(48, 48, 28, 32, {0.8f, 0.56f, 0.1f, 1});
        coin.Rect(44, 30, 52, 66, {0.8f, 0.56f, 0.1f, 1}, 2);
        save(coin, "coin");
        Picture gem(96, 96);
        gem.Polygon({{20, 36}, {34, 16}, {62, 16}, {76, 36}, {48, 84}}, {0.1f, 0.45f, 0.75f, 1});
        gem.Polygon({{26, 36}, {37, 21}, {59, 21}, {70, 36}, {48, 75}}, {0.35f, 0.8f, 0.98f, 1});
        gem.Polygon({{26, 36}, {70, 36}, {48, 75}}, {0.2f, 0.62f, 0.92f, 1});
        save(gem, "gem");
        // White, tinted per sector by the widget: a disc with a dark rim.
        Picture disc(512, 512);
        disc.Circle(256, 256, 254, kWhite);
        save(disc, "wheel_disc");
        Picture rim(512, 512);
        rim.Ring(256, 256, 240, 254, kWhite);
        for (int i = 0; i < 24; ++i) {
            const float a = static_cast<float>(i) * kPi / 12.0f;
            rim.Circle(256 + 247 * std::cos(a), 256 + 247 * std::sin(a), 4, kDark);
        }
        save(rim, "wheel_rim");
        Picture pointer(64, 80);
        pointer.Triangle(4, 4, 60, 4, 32, 76, kDark);
        pointer.Triangle(12, 9, 52, 9, 32, 64, kWhite);
        save(pointer, "wheel_pointer");
    }
    save(ScopeLens(), "scope_lens");
    AdPictures(save);
    save(WeaponSide(WeaponPicture::Assault), "weapon_assault");
    save(WeaponSide(WeaponPicture::Smg), "weapon_smg");
    save(WeaponSide(WeaponPicture::Sniper), "weapon_sniper");
    save(WeaponSide(WeaponPicture::Shotgun), "weapon_shotgun");
    save(WeaponSide(WeaponPicture::MachineGun), "weapon_machinegun");
    save(WeaponSide(WeaponPicture::Pistol), "weapon_pistol");
    std::printf("make_sprites: pictures written to %s\n", dir.c_str());
    return failures == 0 ? 0 : 1;
}
