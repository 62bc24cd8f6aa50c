/*
 * Creates the depth texture and framebuffer that the sun's view is drawn into, and works out which
 * part of such a map a view can look up. The constructor and destructor call OpenGL, so a context
 * must be current for both. Footprint is plain matrix arithmetic and needs neither a context nor a
 * map object.
 */
#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"

namespace engine {

ShadowMap::ShadowMap(int size) : _size(size) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Floating-point depth: a software rasteriser compares it for less than 16-bit depth,
    // which it must widen first, and it keeps the sun's depth exactly.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup yields the result of the depth test instead of the stored
    // depth: 1 where the reference is at most the stored value, 0 where it is greater.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    // There is no colour attachment, so colour output and reads are switched off; OpenGL 3.3 would
    // otherwise count the framebuffer as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("Shadow map {}x{} is incomplete (status 0x{:x}); shadows are off", size,
                        size, status);
        // valid() tests this handle, so zeroing it marks the map unusable and keeps the destructor
        // from deleting it twice. The texture lives on until the destructor.
        glDeleteFramebuffers(1, &_framebuffer);
        _framebuffer = 0;
    }
}

ViewportRect ShadowMap::Footprint(const Matrix4& lightViewProjection, const Matrix4& viewProjection,
                                  int size, int margin) {
    // The light's projection is orthographic, so the corners of the view's volume bound
    // everything inside it on the map too.
    const Matrix4 toWorld = glm::inverse(viewProjection);
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        const Vector4 corner(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f,
                             1.0f);
        Vector4 world = toWorld * corner;
        world /= world.w;
        const Vector4 light = lightViewProjection * world;
        // Takes -1..1 to 0..size: on a map of 1024, -0.5 gives texel 256 and 0.25 gives 640. A
        // margin of 2 then widens that span to 254..642, a width of 388.
        const Vector2 texel = (Vector2(light) / light.w * 0.5f + 0.5f) * static_cast<float>(size);
        low = glm::min(low, texel);
        high = glm::max(high, texel);
    }
    auto clampTexel = [size](float t) {
        // Clamping comes before the cast because converting a float outside the range of int is
        // undefined.
        return static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(size)));
    };
    const int x0 = clampTexel(std::floor(low.x) - static_cast<float>(margin));
    const int y0 = clampTexel(std::floor(low.y) - static_cast<float>(margin));
    const int x1 = clampTexel(std::ceil(high.x) + static_cast<float>(margin));
    const int y1 = clampTexel(std::ceil(high.y) + static_cast<float>(margin));
    // A view wholly off one side has both ends clamped to the same edge, which would leave an
    // empty rectangle.
    if (x1 <= x0 || y1 <= y0) return {0, 0, size, size};
    return {x0, y0, x1 - x0, y1 - y0};
}

ShadowMap::~ShadowMap() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_texture) glDeleteTextures(1, &_texture);
}

}  // namespace engine
