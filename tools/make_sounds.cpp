// Makes the game's sounds into assets/sounds/ (run: build/default/make_sounds assets/sounds).
// Every effect and music loop is synthesised here from noise, filters and tones; the
// announcer's lines are spoken by espeak-ng, which only this tool needs. Files are Ogg Vorbis
// with a fixed stream serial, so the same build writes the same bytes on every run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include "sound_dsp.h"

namespace {

using namespace sound;
namespace fs = std::filesystem;

// ---------------------------------------------------------------- writing Ogg Vorbis

void WriteOgg(const fs::path& path, const Samples& samples, float quality, std::uint32_t serial) {
    // libvorbis needs this order: the info is initialised and given its encoding mode before the
    // analysis state is built on it, and the block is built on that state. The clean-up at the end
    // runs the other way, with the info cleared last because the state refers to it.
    vorbis_info info;
    vorbis_info_init(&info);
    // One channel at kRate, with variable bitrate. The quality number picks how many bits are
    // spent, so a clip's file size follows from its content as well as its length.
    if (vorbis_encode_init_vbr(&info, 1, kRate, quality) != 0) {
        throw std::runtime_error("the Vorbis encoder refuses quality " + std::to_string(quality));
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "skirmish make_sounds");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));

    std::ofstream out(path, std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    ogg_page page;
    ogg_packet packet;
    // With false, only pages that libogg considers full go out, so small packets share a page.
    // With true, whatever is waiting is forced out as well. Both calls return zero when there is
    // no page left to give, which ends the loop.
    const auto flush = [&](bool all) {
        while (all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.write(reinterpret_cast<const char*>(page.header), page.header_len);
            out.write(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Vorbis in Ogg requires the audio to start on a fresh page after the three headers, so they
    // are forced out here before any sound is encoded.
    flush(true);

    constexpr std::size_t kChunk = 1024;
    for (std::size_t done = 0;; done += kChunk) {
        // The test against size() comes first because the subtraction is unsigned and would wrap
        // once done has passed the end. For 2500 samples the passes take 1024, 1024 and 452, and
        // the fourth, at done = 3072, takes 0. An empty clip goes straight to the pass of 0.
        const std::size_t n = done < samples.size() ? std::min(kChunk, samples.size() - done) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                // Samples beyond full scale are cut to it. NaN would pass through clamp unchanged,
                // so this relies on main having checked the clip first.
                buffer[0][i] = std::clamp(samples[done + i], -1.0f, 1.0f);
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0: the end of the stream
        // The encoder gathers samples until it has a whole block, so one chunk may give no block
        // or several. Each block is analysed, handed to the bitrate manager and collected from
        // there as packets.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                flush(false);
            }
        }
        // The break comes after the loop above, not before it, because announcing the end with 0
        // releases the last blocks, and those still have to be turned into packets.
        if (n == 0) {
            break;
        }
    }
    flush(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!out) {
        throw std::runtime_error("writing " + path.string() + " failed");
    }
}

// ---------------------------------------------------------------- effects

Samples Render(float seconds, const std::function<float(float)>& at) {
    // `at` is called exactly once per sample, in rising order of time. The callers depend on this:
    // their lambdas hold noise generators, filters and phases that move on by one step per call.
    Samples s(Frames(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = at(static_cast<float>(i) / kRate);
    }
    return s;
}

// A gunshot: a crack of bright noise, a body of filtered noise, a falling thump and a tail.
// The kinds differ in every one of these, so each gun is known by ear.
struct Gun {
    // The Catalogue fills these by position, so changing their order changes every gun without a
    // compile error. The pitches and the cutoff are in hertz, and length and the taus are in
    // seconds.
    float length, crack, bodyCutoff, bodyTau, thumpFrom, thumpTo, thumpTau, tail, ring;
};

Samples Gunshot(const Gun& g, std::uint32_t seed) {
    Noise noise(seed);
    LowPass body(g.bodyCutoff);
    LowPass tail(g.bodyCutoff * 0.35f);
    BandPass crack(5000.0f, 0.7f);
    float phase = 0.0f;
    Samples s = Render(g.length, [&](float t) {
        // One noise value per sample feeds the crack, the body and the tail, so the three layers
        // are differently filtered and shaped versions of the same noise.
        const float n = noise.Next();
        // The thump's pitch moves, so its phase is summed step by step, each sample adding the
        // angle for the pitch of that moment. The pitch is thumpTo plus a share of the difference:
        // for the pistol it is 260 Hz when Decay gives 1, and nears 90 Hz as Decay nears 0.
        phase += 2.0f * kPi * (g.thumpTo + (g.thumpFrom - g.thumpTo) * Decay(t, 0.02f)) / kRate;
        return g.crack * crack(n) * Decay(t, 0.006f) + body(n) * Strike(t, 0.001f, g.bodyTau) +
               0.9f * std::sin(phase) * Strike(t, 0.002f, g.thumpTau) +
               g.tail * tail(n) * Decay(t, g.length * 0.3f) +
               g.ring * std::sin(2.0f * kPi * 1870.0f * t) * Decay(t, 0.05f);
    });
    Normalize(s, 0.95f);
    Edges(s);
    return s;
}

// The band's centre slides in a straight line from `from` to `to`, so the knife swing (500 to 2500
// Hz) is at 1500 Hz halfway. The squared sine makes the loudness start at zero, peak in the middle
// and return to zero.
Samples Whoosh(float seconds, float from, float to, std::uint32_t seed) {
    Noise noise(seed);
    BandPass band(from, 1.5f);
    Samples s = Render(seconds, [&](float t) {
        const float x = t / seconds;
        band.Set(from + (to - from) * x);
        return band(noise.Next()) * std::sin(kPi * x) * std::sin(kPi * x);
    });
    Normalize(s, 0.7f);
    Edges(s);
    return s;
}

// A metallic click: a tick of noise and a short inharmonic ring.
void Click(Samples& s, float at, float pitch, float gain, std::uint32_t seed) {
    // The click is added to what `s` already holds, so clicks may overlap. One that starts too
    // near the end is cut off at the end of the buffer instead of making it longer.
    Noise noise(seed);
    BandPass tick(3500.0f * pitch, 1.0f);
    const std::size_t from = Frames(at);
    for (std::size_t i = 0; i < Frames(0.08f) && from + i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The two ring tones stand at a ratio of about 1.61, not a whole number, which is what
        // makes them sound like metal and not like a musical note. `pitch` scales them and the
        // noise band together.
        s[from + i] +=
            gain * (tick(noise.Next()) * Decay(t, 0.004f) +
                    0.3f * std::sin(2.0f * kPi * 2300.0f * pitch * t) * Decay(t, 0.015f) +
                    0.2f * std::sin(2.0f * kPi * 3710.0f * pitch * t) * Decay(t, 0.01f));
    }
}

// Each pair is a start time in seconds and a pitch. Every click gets its own seed, counted up from
// the given one, so the noise in them is not identical: pistol_reload, with seed 21, uses 21, 22
// and 23.
Samples Reload(std::vector<std::pair<float, float>> clicks, float seconds, std::uint32_t seed) {
    Samples s(Frames(seconds));
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        Click(s, clicks[i].first, clicks[i].second, 1.0f, seed + static_cast<std::uint32_t>(i));
    }
    Normalize(s, 0.8f);
    Edges(s);
    return s;
}

Samples Footstep(float weight, std::uint32_t seed) {
    Noise noise(seed);
    LowPass thud(300.0f + 150.0f * weight);
    BandPass grit(2200.0f + 600.0f * weight, 0.9f);
    Samples s = Render(0.18f, [&](float t) {
        const float n = noise.Next();
        return 1.5f * thud(n) * Strike(t, 0.004f, 0.03f) + 0.35f * grit(n) * Decay(t, 0.012f);
    });
    Normalize(s, 0.6f);
    Edges(s);
    return s;
}

// The seed changes only the noise; the 95 Hz tone and all the envelopes are the same for every
// variant.
Samples FleshHit(std::uint32_t seed) {
    Noise noise(seed);
    LowPass thud(500.0f);
    BandPass wet(900.0f, 2.0f);
    Samples s = Render(0.2f, [&](float t) {
        const float n = noise.Next();
        return 2.0f * thud(n) * Strike(t, 0.002f, 0.025f) + 0.6f * wet(n) * Decay(t, 0.05f) +
               0.5f * std::sin(2.0f * kPi * 95.0f * t) * Decay(t, 0.04f);
    });
    Normalize(s, 0.8f);
    Edges(s);
    return s;
}

// `pitch` scales the three ring tones but not the tick, so 1.23 moves the lowest from 1210 to
// about 1488 Hz while the tick's band stays at 6000 Hz. The higher a tone, the shorter its decay.
Samples MetalHit(float pitch, std::uint32_t seed) {
    Noise noise(seed);
    BandPass tick(6000.0f, 0.8f);
    Samples s = Render(0.45f, [&](float t) {
        return tick(noise.Next()) * Decay(t, 0.004f) +
               0.45f * std::sin(2.0f * kPi * 1210.0f * pitch * t) * Decay(t, 0.12f) +
               0.30f * std::sin(2.0f * kPi * 2790.0f * pitch * t) * Decay(t, 0.08f) +
               0.20f * std::sin(2.0f * kPi * 4430.0f * pitch * t) * Decay(t, 0.05f);
    });
    Normalize(s, 0.8f);
    Edges(s);
    return s;
}

// `size` stretches the clip and the envelopes of the roar and rumble, but leaves the low tone's
// timing alone. A size of 1.3 gives 2.08 seconds.
Samples Explosion(float size, std::uint32_t seed) {
    Noise noise(seed);
    LowPass roar(900.0f);
    LowPass rumble(120.0f);
    const float length = 1.6f * size;
    Samples s = Render(length, [&](float t) {
        const float n = noise.Next();
        // The roar is retuned before each sample is filtered, so it darkens as it fades: 1600 Hz
        // when Decay gives 1, falling towards 200 Hz.
        roar.Set(200.0f + 1400.0f * Decay(t, 0.15f));
        return 1.2f * roar(n) * Strike(t, 0.003f, 0.35f * size) +
               3.0f * rumble(n) * Strike(t, 0.02f, 0.6f * size) +
               0.6f * std::sin(2.0f * kPi * (38.0f + 40.0f * Decay(t, 0.1f)) * t) * Decay(t, 0.3f);
    });
    Normalize(s, 0.98f);
    Edges(s);
    return s;
}

// A jet passing: a roar whose band and loudness rise and fall, with a falling whine.
Samples JetFlyby(std::uint32_t seed) {
    Noise noise(seed);
    BandPass roar(600.0f, 0.7f);
    const float length = 4.0f;
    Samples s = Render(length, [&](float t) {
        const float x = t / length;
        // A bell curve over the clip, with its peak of 1 at x = 0.45, which is 1.8 seconds in. At
        // x = 0.63 it is down to about 0.37, and at the start it is about 0.002. It drives both
        // the loudness and the roar's band, so the jet is brightest when it is loudest.
        const float near = std::exp(-std::pow((x - 0.45f) / 0.18f, 2.0f));
        roar.Set(300.0f + 1800.0f * near);
        const float whine = 2000.0f - 900.0f * std::tanh((x - 0.45f) * 8.0f);
        return near * (roar(noise.Next()) + 0.15f * std::sin(2.0f * kPi * whine * t));
    });
    Normalize(s, 0.9f);
    Edges(s, 0.05f);
    return s;
}

// A helicopter's rotor for looping: a whole number of blade beats in the clip.
Samples Rotor(std::uint32_t seed) {
    Noise noise(seed);
    LowPass chop(450.0f);
    constexpr float kBeat = 1.0f / 11.0f;
    // 22 beats at 11 a second make 2 seconds, in which the 330 Hz hum completes 660 whole cycles,
    // so both meet their own start when the clip repeats. Changing the beat, the count or the hum
    // must keep this true. Edges is left out, unlike in the other effects, since anything done to
    // the ends would be heard on each repeat.
    Samples s = Render(kBeat * 22.0f, [&](float t) {
        // The position inside the beat, from 0 up to 1, so the 0.12 given to Decay below is a
        // fraction of a beat, about 11 ms, and not seconds.
        const float within = std::fmod(t, kBeat) / kBeat;
        return chop(noise.Next()) * (0.25f + 2.5f * Decay(within, 0.12f)) +
               0.08f * std::sin(2.0f * kPi * 330.0f * t);
    });
    Normalize(s, 0.8f);
    return s;
}

// Notes are MIDI numbers, each lasting `each` seconds. There is no Normalize here, so `gain` sets
// the final level directly.
Samples Beep(std::vector<float> notes, float each, float gain) {
    Samples s(Frames(each * static_cast<float>(notes.size())));
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const float f = Midi(notes[n]);
        const std::size_t from = Frames(each * static_cast<float>(n));
        // Frames is applied to the whole length and to each start separately, and these may round
        // differently, so the second test keeps the last note inside the buffer.
        for (std::size_t i = 0; i < Frames(each) && from + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            s[from + i] += gain * Strike(t, 0.005f, each * 0.4f) *
                           (std::sin(2.0f * kPi * f * t) + 0.2f * std::sin(4.0f * kPi * f * t));
        }
    }
    Edges(s);
    return s;
}

// The buffer is 0.07 seconds, a little shorter than the 0.08 a Click runs for, so the click's own
// bounds check ends it.
Samples UiClick(float pitch, std::uint32_t seed) {
    Samples s(Frames(0.07f));
    Click(s, 0.0f, pitch, 1.0f, seed);
    Normalize(s, 0.6f);
    Edges(s, 0.002f);
    return s;
}

// ---------------------------------------------------------------- speech (tool time only)

// Speaks `text` with espeak-ng into a WAV, reads it back, cleans it up. Fails loudly when
// espeak-ng is missing: the shipped lines would otherwise silently go stale.
Samples Speak(const std::string& text, int pitch, int speed) {
    // mkstemp writes the finished name over the X's, so this has to be a writable array and not a
    // string literal.
    char name[] = "/tmp/make_sounds_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        throw std::runtime_error("cannot make a temporary file for espeak-ng");
    }
    // Only the unique name is needed: espeak-ng opens the file again by that name.
    close(fd);
    // -p is the voice's pitch and -s its speed in words per minute. The quotes keep a line with a
    // space, such as "Nice shot!", a single argument.
    const std::string command = "espeak-ng -v en-us -p " + std::to_string(pitch) + " -s " +
                                std::to_string(speed) + " -w " + name + " \"" + text + "\"";
    // A missing program also ends up here, since the shell then returns a nonzero status. The
    // temporary file is removed before throwing.
    if (std::system(command.c_str()) != 0) {
        fs::remove(name);
        throw std::runtime_error("espeak-ng failed for \"" + text +
                                 "\" (install it: apt-get install espeak-ng)");
    }
    std::ifstream in(name, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(name);
    // espeak-ng writes a 44-byte header of 16-bit mono at 22050 Hz.
    if (bytes.size() <= 44) {
        throw std::runtime_error("espeak-ng wrote no speech for \"" + text + "\"");
    }
    // Two bytes make one sample, and an odd byte at the end is dropped. Nothing is resampled, so
    // the speech keeps its pitch and speed only while kRate equals the WAV's rate.
    Samples s((bytes.size() - 44) / 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Little-endian, with the sign in the high byte alone. Bytes 0x00 0xC0 give lo = 0 and hi
        // = -64, so -16384, which becomes -0.5. Reading lo as signed would put every value with lo
        // above 127 off by 256.
        const auto lo = static_cast<unsigned char>(bytes[44 + 2 * i]);
        const auto hi = static_cast<signed char>(bytes[45 + 2 * i]);
        s[i] = static_cast<float>(static_cast<std::int16_t>(hi * 256 + lo)) / 32768.0f;
    }
    // A little drive and a radio's band make a voice that cuts through gunfire.
    BandPass radio(1500.0f, 0.6f);
    for (float& v : s) {
        // tanh lifts quiet parts by about 2.5 times but flattens loud ones below 1, which evens
        // out the voice. The filter carries state, so the samples must be visited in order.
        v = std::tanh(2.5f * (0.6f * v + 0.8f * radio(v)));
    }
    Normalize(s, 0.9f);
    Edges(s);
    return s;
}

// ---------------------------------------------------------------- the catalogue

struct Clip {
    // The file name without its extension. `make` is run only when main reaches the clip, so
    // building the list costs no synthesis.
    std::string name;
    std::function<Samples()> make;
    float quality = 0.2f;
};

// The order matters: main numbers the Ogg streams by position, so a clip inserted in the middle
// changes the bytes of every file after it, even though their sound stays the same.
std::vector<Clip> Catalogue() {
    std::vector<Clip> clips;
    const auto add = [&](std::string name, std::function<Samples()> make, float q = 0.2f) {
        clips.push_back({std::move(name), std::move(make), q});
    };
    // The guns by kind: length, crack, body cutoff, body tau, thump from, to, tau, tail, ring.
    const std::pair<const char*, Gun> guns[] = {
        {"pistol_shot", {0.35f, 1.2f, 3800, 0.035f, 260, 90, 0.03f, 0.25f, 0.1f}},
        {"smg_shot", {0.25f, 1.0f, 4800, 0.025f, 300, 120, 0.02f, 0.15f, 0.05f}},
        {"rifle_shot", {0.55f, 1.4f, 3000, 0.05f, 180, 60, 0.05f, 0.4f, 0.0f}},
        {"sniper_shot", {1.3f, 1.8f, 2400, 0.08f, 130, 40, 0.09f, 0.6f, 0.0f}},
        {"shotgun_shot", {0.85f, 0.8f, 1700, 0.09f, 100, 35, 0.1f, 0.5f, 0.0f}},
        {"turret_shot", {0.3f, 1.0f, 4200, 0.03f, 240, 100, 0.025f, 0.2f, 0.5f}},
    };
    std::uint32_t gunSeed = 11;
    for (const auto& [name, gun] : guns) {
        // The gun and seed are copied into the lambda because the table is gone by the time it
        // runs. Seeds go by position, 11 for the pistol up to 16 for the turret, so inserting a
        // gun changes the noise of those after it.
        add(name, [gun, seed = gunSeed++] { return Gunshot(gun, seed); });
    }
    add("knife_swing", [] { return Whoosh(0.3f, 500.0f, 2500.0f, 17); });
    add("pistol_reload", [] {
        return Reload({{0.05f, 1.1f}, {0.45f, 1.0f}, {0.75f, 1.3f}}, 0.9f, 21);
    });
    add("smg_reload", [] {
        // The clicks at 0.55 and 0.62 are closer than a click's 0.08 seconds, so they run into
        // each other as one double clack.
        return Reload({{0.05f, 1.0f}, {0.55f, 0.9f}, {0.62f, 1.0f}, {1.0f, 1.2f}}, 1.2f, 22);
    });
    add("rifle_reload", [] {
        return Reload({{0.05f, 0.9f}, {0.6f, 0.8f}, {0.68f, 0.85f}, {1.1f, 1.1f}, {1.2f, 1.0f}},
                      1.4f, 23);
    });
    add("shotgun_reload", [] {
        return Reload({{0.05f, 0.7f}, {0.3f, 0.7f}, {0.55f, 0.7f}, {0.9f, 0.6f}, {1.02f, 0.65f}},
                      1.2f, 24);
    });
    for (int i = 1; i <= 4; ++i) {
        // `i` is captured by value, giving weights 0.25, 0.5, 0.75 and 1 with seeds 31 to 34.
        add("step_" + std::to_string(i),
            [i] { return Footstep(0.25f * static_cast<float>(i), 30u + i); });
    }
    add("hit_flesh_1", [] { return FleshHit(41); });
    add("hit_flesh_2", [] { return FleshHit(42); });
    add("hit_metal_1", [] { return MetalHit(1.0f, 43); });
    add("hit_metal_2", [] { return MetalHit(1.23f, 44); });
    add(
        "explosion_1", [] { return Explosion(1.0f, 51); }, 0.3f);
    add(
        "explosion_2", [] { return Explosion(1.3f, 52); }, 0.3f);
    add("grenade_pin", [] { return Reload({{0.02f, 1.6f}, {0.12f, 1.3f}}, 0.3f, 53); });
    add("jet_flyby", [] { return JetFlyby(61); });
    add("heli_rotor", [] { return Rotor(62); });
    // A rising major triad for a capture; the loss below falls through the minor one, 75 in place
    // of 76, so the two differ in direction and in mood.
    add("zone_captured", [] { return Beep({72, 76, 79}, 0.14f, 0.5f); });
    add("zone_lost", [] { return Beep({79, 75, 72}, 0.14f, 0.5f); });
    add("countdown_tick", [] { return Beep({81}, 0.12f, 0.45f); });
    // Seven semitones, a fifth, above the countdown's tick, and nearly three times as long.
    add("countdown_go", [] { return Beep({88}, 0.35f, 0.5f); });
    add("type_tick", [] { return UiClick(1.6f, 71); });
    add("ui_click_1", [] { return UiClick(1.0f, 72); });
    add("ui_click_2", [] { return UiClick(1.15f, 73); });
    add("menu_open", [] { return Whoosh(0.25f, 800.0f, 3000.0f, 74); });

    // The music is encoded at 0.1, below the 0.2 that `add` gives by default.
    add(
        "music_menu",
        [] {
            Arrangement a;
            a.bpm = 84.0f;
            a.chords = {{57, true}, {53, false}, {60, false}, {55, false},
                        {57, true}, {53, false}, {55, false}, {52, true}};
            a.arpeggio = true;
            Samples s = Compose(a, 81);
            Normalize(s, 0.6f);
            return s;
        },
        0.1f);
    add(
        "music_match",
        [] {
            Arrangement a;
            a.bpm = 128.0f;
            a.chords = {{52, true}, {52, true}, {48, false}, {50, false},
                        {52, true}, {52, true}, {55, false}, {50, false}};
            a.drive = true;
            a.padGain = 0.12f;
            Samples s = Compose(a, 82);
            Normalize(s, 0.6f);
            return s;
        },
        0.1f);
    add(
        "music_victory",
        [] {
            Arrangement a;
            a.bpm = 110.0f;
            a.chords = {{60, false}, {65, false}, {67, false}, {60, false}};
            a.arpeggio = true;
            Samples s = Compose(a, 83);
            Normalize(s, 0.65f);
            return s;
        },
        0.1f);

    // Low and slow for the announcer; higher and shorter for the cries.
    add("vo_headshot", [] { return Speak("Headshot!", 35, 150); });
    add("vo_victory", [] { return Speak("Victory!", 35, 140); });
    add("vo_defeat", [] { return Speak("Defeat.", 30, 130); });
    add("vo_start", [] { return Speak("Fight!", 35, 150); });
    add("vo_kill_1", [] { return Speak("Enemy down!", 35, 160); });
    add("vo_kill_2", [] { return Speak("Target eliminated.", 35, 165); });
    add("vo_kill_3", [] { return Speak("Nice shot!", 35, 160); });
    add("death_cry_1", [] { return Speak("Aargh!", 60, 120); });
    add("death_cry_2", [] { return Speak("Ugh!", 55, 130); });
    add("death_cry_3", [] { return Speak("Ahh!", 65, 110); });
    add("player_hurt", [] { return Speak("Oof!", 45, 140); });
    return clips;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_DIR (the game reads assets/sounds)\n");
        return 2;
    }
    const fs::path folder = argv[1];
    try {
        fs::create_directories(folder);
        std::uint32_t serial = 1;
        std::uintmax_t total = 0;
        // Clips are made, checked and written one at a time, so a failure leaves the files written
        // before it in place and the later ones untouched.
        for (const Clip& clip : Catalogue()) {
            const fs::path path = folder / (clip.name + ".ogg");
            const Samples samples = clip.make();
            float peak = 0.0f;
            for (const float v : samples) {
                // This has to be tested by itself: std::max(peak, NaN) returns peak, so a NaN
                // would not show in the peak check below.
                if (!std::isfinite(v)) {
                    throw std::runtime_error(clip.name + ": the synthesis is unstable (" +
                                             std::to_string(v) + ")");
                }
                peak = std::max(peak, std::fabs(v));
            }
            if (peak < 0.05f) {
                throw std::runtime_error(clip.name + ": the synthesis is nearly silent");
            }
            WriteOgg(path, samples, clip.quality, serial++);
            // WriteOgg's stream is closed when it returns, so the size on disk is complete here.
            total += fs::file_size(path);
        }
        // The list is built again only to count it; no clip is synthesised a second time.
        std::printf("make_sounds: %zu clips, %ju bytes, in %s\n", Catalogue().size(), total,
                    folder.string().c_str());
    } catch (const std::exception& e) {
        // Filesystem errors derive from std::exception too, so they are reported here like the
        // tool's own. The status is 1, against 2 for wrong usage.
        std::fprintf(stderr, "make_sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
