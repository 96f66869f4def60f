#pragma once

#include <glm/glm.hpp>

#include "platform/render/gl.h"

namespace skirmish::engine {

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
