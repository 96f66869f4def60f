#pragma once

#include <glm/glm.hpp>

#include "platform/render/gl.h"

namespace skirmish::engine {

// The picture the world is drawn into when it is not drawn straight onto the screen: at fewer
// pixels than the screen (a lower quality level), or with several samples a pixel (smoothed
// edges). Blitting it to the screen scales it up, or resolves its samples.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes (or keeps) a target of `size` with `samples` a pixel (0: one) and binds it for
    // drawing. False when the driver cannot make it: the caller draws onto the screen instead.
    bool Bind(glm::ivec2 size, int samples);
    // Puts what was drawn onto the screen's framebuffer, stretched over `screen` pixels, and
    // binds the screen again.
    void BlitToScreen(glm::ivec2 screen) const;

private:
    void Free();
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    int samples_ = -1;
    bool failed_ = false;  // logged once; a later size or sample count tries again
};

// The sun's depth, seen from the sun, for the mesh shader's shadow test.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes (or keeps) a map of `size` texels a side and binds it for drawing depth, with its
    // viewport. False when the driver cannot make it: the world is then drawn unshadowed.
    bool Bind(int size);
    GLuint texture() const { return texture_; }

private:
    void Free();
    GLuint framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
    bool failed_ = false;
};

}  // namespace skirmish::engine
