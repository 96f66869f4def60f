// Draws the game's pictures into assets/sprites/ (run: build/default/make_sprites assets/sprites).
// Everything is made from shapes here, so the game ships no third-party art. Shapes are drawn
// at four times the size and averaged down, for smooth edges.
#include <algorithm>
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

}  // namespace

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
        // The player's own arrow on the map, pointing up (the player's heading on the map).
        Picture arrow(64, 64);
        arrow.Triangle(32, 2, 60, 60, 4, 60, kDark);
        arrow.Triangle(32, 11, 52, 53, 12, 53, kWhite);
        arrow.Triangle(32, 44, 52, 60, 12, 60, {0, 0, 0, 0});
        save(arrow, "map_arrow");
        Picture zone(128, 128);  // the capture zone: a ring over a faint disc
        zone.Circle(64, 64, 62, {1, 1, 1, 0.25f});
        zone.Ring(64, 64, 54, 62, kWhite);
        save(zone, "map_zone");
        Picture pointer(64, 64);
        pointer.Ring(32, 32, 20, 27, kDark);
        pointer.Ring(32, 32, 22, 25, kWhite);
        pointer.Circle(32, 32, 5, kWhite);
        save(pointer, "map_pointer");
        Picture close(64, 64);
        for (const float d : {1.0f, -1.0f}) {
            close.Fill(
                [d](float x, float y) {
                    return std::fabs((x - 32) - d * (y - 32)) < 5 && std::fabs(x - 32) < 20;
                },
                kWhite);
        }
        save(close, "close");
        // Map frames: a border round the map camera's picture, which shows through the middle.
        for (const auto& [frameName, border] :
             {std::pair<const char*, float>{"minimap_frame", 10}, {"bigmap_frame", 6}}) {
            Picture frame(512, 512);
            frame.Fill(
                [border](float x, float y) {
                    return x < border || y < border || x > 512 - border || y > 512 - border;
                },
                kWhite);
            save(frame, frameName);
        }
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
    std::printf("make_sprites: pictures written to %s\n", dir.c_str());
    return failures == 0 ? 0 : 1;
}
