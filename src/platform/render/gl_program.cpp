/*
 * Builds a GL program from a vertex and a fragment source, compiling each behind a header for the
 * context's GLSL dialect and then linking them. Each failure path reads GL's log, frees the GL
 * objects made so far and throws, so the object exists only with a linked program.
 */
#include "platform/render/gl_program.h"

#include <stdexcept>
#include <vector>

namespace skirmish::engine {

namespace {

// GL's log of a shader or a program.
template <typename Get, typename GetLog>
std::string InfoLog(GLuint id, Get get, GetLog getLog) {
    GLint length = 0;
    get(id, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the buffer non-empty and zero-terminated even when GL reports a length
    // of 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    getLog(id, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum stage, bool es, const std::string& name, const char* body) {
    const char* header = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    // The header is a string of its own, put first because #version must come before any other
    // code. ES also needs the precision line, as its fragment shaders have no default precision
    // for floats.
    const char* sources[] = {header, body};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(bool es, const std::string& name, const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, es, name, vertex);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, es, name, fragment);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Deleting an attached shader only marks it; GL frees it once the program that holds it is
    // gone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(id_, glGetProgramiv, glGetProgramInfoLog);
        // The destructor does not run when a constructor throws, so the program is deleted here,
        // after its log is read.
        glDeleteProgram(id_);
        throw std::runtime_error("shader '" + name + "' does not link: " + log);
    }
}

// Needs the GL context that made the program, or one sharing with it, to be current.
GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

}  // namespace skirmish::engine
