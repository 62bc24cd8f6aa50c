/*
 * Owns a framebuffer with colour and depth renderbuffers and copies its colour to another
 * framebuffer. Ensure allocates on first use and whenever the size changes, going through Release
 * first so the old objects are freed. The size is recorded only once the driver has accepted the
 * attachments, so after a failure the target holds nothing and the next Ensure starts over. The
 * constructor, the destructor, Ensure and BlitTo all need the owning OpenGL context to be current.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

RenderTarget::RenderTarget(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for more than the driver offers gives its limit: 16 with a limit of 8 becomes 8. Zero
    // means no multisampling.
    _samples = std::clamp(samples, 0, static_cast<int>(most));
}

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _width = _height = 0;
}

bool RenderTarget::Ensure(int width, int height) {
    // A 0x0 request is stored as 1x1, so repeating it matches below and rebuilds nothing.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (_framebuffer && width == _width && height == _height) return true;
    Release();
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, width,
                                     height);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("Render target {}x{} with {} samples is incomplete (status 0x{:x})", width,
                        height, _samples, status);
        Release();
        return false;
    }
    _width = width;
    _height = height;
    return true;
}

void RenderTarget::BlitTo(GLuint target, int x, int y, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // A resolve must copy at the same size; the targets are made to match the viewport.
    glBlitFramebuffer(0, 0, _width, _height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace engine
