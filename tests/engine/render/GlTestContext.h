#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderView.h"

namespace engine::testing {

// One window for every GL test of the program: on the display, or drawn offscreen where
// there is none. Tests skip when no GL context can be made at all; under the xvfb-run
// wrapper of the smoke test they fail instead.
inline GlContext* SharedGlContext() {
    static std::unique_ptr<GlContext> context = [] {
        GlContextOptions options;
        options.Title = "render test";
        options.Width = 270;
        options.Height = 480;
        options.Resizable = false;
        options.VSync = false;
        options.AllowOffscreen = true;
        std::string error;
        auto opened = GlContext::Open(options, &error);
        if (!opened) std::fprintf(stderr, "no GL context for render tests: %s\n", error.c_str());
        return opened;
    }();
    return context.get();
}

// Under the xvfb wrapper (SR_REQUIRE_DISPLAY set) a missing context fails instead.
#define SR_REQUIRE_GL()                                                                  \
    do {                                                                                 \
        if (!::engine::testing::SharedGlContext()) {                                     \
            if (std::getenv("SR_REQUIRE_DISPLAY")) FAIL() << "no GL context under Xvfb"; \
            GTEST_SKIP() << "no display: run under xvfb-run for GL tests";               \
        }                                                                                \
    } while (0)

// Where a world point lands in an image of this size rendered from `view`.
inline Vector2 ProjectToImage(const RenderView& view, const Vector3& world, int width, int height) {
    Vector4 clip = view.ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) *
                   view.ViewMatrix() * Vector4(world, 1.0f);
    Vector2 ndc = Vector2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(height)};
}

inline Color PixelAt(const Bitmap& image, const Vector2& at) {
    return image.At(static_cast<int>(at.x), static_cast<int>(at.y));
}

inline float Brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3.0f;
}

}  // namespace engine::testing
