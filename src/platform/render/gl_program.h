#pragma once

#include <string>

#include "platform/render/gl.h"

namespace skirmish::engine {

// A linked shader program. Sources are written in the GLSL subset that OpenGL ES 3.0 and
// OpenGL 3.3 core share, without a #version line: the program adds the header its context
// needs. A source that does not compile or link throws std::runtime_error with GL's log.
class GlProgram {
public:
    GlProgram(bool es, const std::string& name, const char* vertex, const char* fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace skirmish::engine
