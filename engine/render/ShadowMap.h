#pragma once

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/render/RenderView.h"

namespace engine {

// The depth of the scene as the sun sees it, in a texture that compares while it samples
// (hardware percentage-closer filtering).
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // How far a lookup's depth is moved towards the sun: a floating-point map gets almost
    // none of the polygon offset's constant part, so the lookup takes it instead (the
    // offset's two smallest steps of a 16-bit map).
    static constexpr float LookupBias = 2.0f / 65536.0f;

    bool valid() const { return _framebuffer != 0; }
    int size() const { return _size; }
    GLuint framebuffer() const { return _framebuffer; }
    GLuint texture() const { return _texture; }

    // The texels of a map of `size` that a view (its view-projection matrix, cut off where
    // shadows end) can look up, `margin` texels wider on each side; the rest of the map
    // need be neither cleared nor drawn. The whole map when the view misses it.
    static ViewportRect Footprint(const Matrix4& lightViewProjection, const Matrix4& viewProjection,
                                  int size, int margin);

private:
    int _size;
    GLuint _framebuffer = 0;
    GLuint _texture = 0;
};

}  // namespace engine
