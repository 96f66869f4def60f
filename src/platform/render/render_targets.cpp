/*
 * Owns the depth-only framebuffer that the sun's shadows are drawn into. ShadowMap::Bind rebuilds
 * texture and framebuffer when the requested size changes, has Complete ask the driver whether the
 * pair is usable, and otherwise rebinds what it already has. Bind and the destructor both need a
 * current GL context.
 */
#include "platform/render/render_targets.h"

#include <string>

#include "platform/core/log.h"

namespace skirmish::engine {

namespace {

bool Complete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        return true;
    }
    Log::Warning(std::string("renderer: the driver cannot make ") + what + " (framebuffer status " +
                 std::to_string(status) + "); drawing without it");
    return false;
}

}  // namespace

ShadowMap::~ShadowMap() {
    Free();
}

// GL ignores name 0 and both names are zeroed here, so a second call, or one before the first
// Bind, deletes nothing.
void ShadowMap::Free() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
}

bool ShadowMap::Bind(int size) {
    if (size != size_) {
        Free();
        // Stored before the outcome is known: after a failure the same size returns false at once,
        // without retrying or warning again, until another size is asked for.
        size_ = size;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Filtered comparisons: each lookup is four depth tests blended, a soft edge for free.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        // A lookup passes where the tested depth is no farther from the sun than the stored one.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        failed_ = !Complete("the sun's shadow map");
        if (failed_) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Free();
        }
    }
    if (failed_) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size, size);
    return true;
}

}  // namespace skirmish::engine
