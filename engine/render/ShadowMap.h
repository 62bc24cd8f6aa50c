#pragma once

#include <epoxy/gl.h>

namespace engine {

// The depth of the scene as the sun sees it, in a texture that compares while it samples
// (hardware percentage-closer filtering).
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool valid() const { return _framebuffer != 0; }
    int size() const { return _size; }
    GLuint framebuffer() const { return _framebuffer; }
    GLuint texture() const { return _texture; }

private:
    int _size;
    GLuint _framebuffer = 0;
    GLuint _texture = 0;
};

}  // namespace engine
