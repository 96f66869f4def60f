/*
 * Computes a burst of specks as a function of its age. Play fixes the origin, direction and seed,
 * Update advances the age and ends the burst, and Specks rebuilds each position from those values.
 * The same seed gives a speck the same path on each call, so its motion is smooth without stored
 * state.
 */
#include "platform/scene_draw/particle_burst.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace skirmish::engine {

namespace {

std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Keeps 24 bits, which a float holds exactly, and maps them to 0..1 with both ends included.
float Unit(std::uint32_t seed, std::uint32_t salt) {
    return static_cast<float>(Mix(seed ^ Mix(salt)) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

void ParticleBurst::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void ParticleBurst::Play() {
    playing_ = true;
    age_ = 0.0f;
    // Taken once per play, so specks already flying do not follow an object that moves or turns.
    origin_ = transform().position();
    forward_ = transform().forward();
    // Vary the scatter from play to play and place to place.
    ++plays_;
    seed_ = Mix(plays_ * 0x9E3779B9U ^ std::bit_cast<std::uint32_t>(origin_.x) ^
                Mix(std::bit_cast<std::uint32_t>(origin_.z)));
}

void ParticleBurst::Update() {
    if (!playing_) {
        return;
    }
    age_ += Time::deltaTime();
    if (age_ >= duration) {
        playing_ = false;
        if (deactivateWhenDone) {
            gameObject().SetActive(false);
        }
    }
}

std::vector<ParticleBurst::Speck> ParticleBurst::Specks() const {
    std::vector<Speck> specks;
    if (!playing_ || count <= 0 || duration <= 0.0f) {
        return specks;
    }
    const float t = std::clamp(age_ / duration, 0.0f, 1.0f);
    specks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Gives each speck its own block of four salts, so its random values are not shared with
        // its neighbours.
        const auto k = static_cast<std::uint32_t>(i) * 4U;
        // A uniform direction on the sphere, pulled towards forward by (1 - spread).
        const float z = Unit(seed_, k) * 2.0f - 1.0f;
        const float a = Unit(seed_, k + 1) * 6.2831853f;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const glm::vec3 random(r * std::cos(a), r * std::sin(a), z);
        glm::vec3 direction = forward_ * (1.0f - spread) + random * spread;
        // Near spread 0.5 a random direction opposite to forward cancels it out, and normalizing a
        // zero vector would give NaN.
        if (glm::dot(direction, direction) < 1e-8f) {
            direction = forward_;
        }
        direction = glm::normalize(direction);
        const float v = speed * (0.5f + 0.5f * Unit(seed_, k + 2));
        // Start plus velocity times age, less the fall: with gravity 10 and age 0.2 a speck has
        // dropped 0.2 m.
        const glm::vec3 p =
            origin_ + direction * v * age_ - glm::vec3(0.0f, 0.5f * gravity * age_ * age_, 0.0f);
        specks.push_back(
            {p, startSize + (endSize - startSize) * t, startColor + (endColor - startColor) * t});
    }
    return specks;
}

}  // namespace skirmish::engine
