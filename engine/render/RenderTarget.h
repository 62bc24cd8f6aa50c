#pragma once

#include <epoxy/gl.h>

namespace engine {

// A framebuffer with a colour and a depth attachment, multisampled when asked, rebuilt
// whenever the wanted size changes.
class RenderTarget {
public:
    explicit RenderTarget(int samples);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes sure the attachments have this size; false when the driver refuses them.
    bool Ensure(int width, int height);
    GLuint framebuffer() const { return _framebuffer; }
    int width() const { return _width; }
    int height() const { return _height; }
    int samples() const { return _samples; }
    // Copies (and for multisampled targets resolves) the colour into a rectangle of another
    // framebuffer.
    void BlitTo(GLuint target, int x, int y, int width, int height) const;

private:
    void Release();

    int _samples = 0;
    int _width = 0;
    int _height = 0;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
};

}  // namespace engine
