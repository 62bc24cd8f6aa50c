/*
 * Turns two drawings of one view, over black and over white, into an icon with transparency. Each
 * drawing sets the renderer's default environment to a flat background, runs the caller's
 * preparation and reads the image back; the pair is then solved for colour and coverage, and the
 * result is cropped and shrunk. The scene must look the same in both drawings, since any other
 * difference would be taken for transparency.
 */
#include "engine/render/IconRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

IconRenderer::IconRenderer(Renderer& renderer, int drawSize, int iconSize, float margin)
    : _renderer(renderer), _drawSize(drawSize), _iconSize(iconSize), _margin(margin) {}

Bitmap IconRenderer::Render(const RenderView& view, const std::function<void()>& prepare) {
    const Bitmap black = DrawOver(view, {0, 0, 0, 1}, prepare);
    const Bitmap white = DrawOver(view, {1, 1, 1, 1}, prepare);
    return CropToSquare(Separate(black, white), _iconSize, _margin);
}

Bitmap IconRenderer::DrawOver(const RenderView& view, Color background,
                              const std::function<void()>& prepare) {
    EnvironmentSettings& environment = _renderer.defaultEnvironment();
    // One colour in all three sky bands makes the background flat, and fog would blend a further
    // colour into the item. The settings stay changed after the call.
    environment.SkyTop = environment.SkyHorizon = environment.SkyBottom = background;
    environment.Fog = false;
    if (prepare) prepare();
    _renderer.SetView(view);
    return _renderer.RenderToImage(_drawSize, _drawSize);
}

// A channel with colour c and coverage a reads c*a over black and c*a + (1 - a) over white, so the
// difference is 1 - a. With 40 and 95 in each channel, the difference of 55 gives alpha 200, and
// 40 / 200 gives colour 51.
Bitmap IconRenderer::Separate(const Bitmap& overBlack, const Bitmap& overWhite) {
    Bitmap out;
    if (overBlack.Width != overWhite.Width || overBlack.Height != overWhite.Height) return out;
    out.Width = overBlack.Width;
    out.Height = overBlack.Height;
    out.Pixels.resize(overBlack.Pixels.size());
    for (std::size_t i = 0; i + 3 < out.Pixels.size(); i += 4) {
        float through = 0;
        for (int c = 0; c < 3; ++c)
            through += (overWhite.Pixels[i + c] - overBlack.Pixels[i + c]) / 255.0f;
        const float alpha = std::clamp(1.0f - through / 3.0f, 0.0f, 1.0f);
        for (int c = 0; c < 3; ++c) {
            // Over black the drawn colour is the item's colour times its coverage.
            const float colour = alpha > 0.0f ? overBlack.Pixels[i + c] / 255.0f / alpha : 0.0f;
            out.Pixels[i + c] =
                static_cast<std::uint8_t>(std::lround(std::clamp(colour, 0.0f, 1.0f) * 255.0f));
        }
        out.Pixels[i + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
    return out;
}

Bitmap IconRenderer::CropToSquare(const Bitmap& image, int size, float margin) {
    Bitmap out;
    out.Width = out.Height = size;
    out.Pixels.assign(static_cast<std::size_t>(size) * size * 4, 0);
    // The box starts inside out, so maxX stays -1 when no pixel has alpha above 4; the icon is
    // then returned fully transparent.
    int minX = image.Width, minY = image.Height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            if (image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4 + 3] > 4) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return out;
    // Columns 10 to 29 and rows 10 to 19 with margin 0.25 give side 20 * 1.5 = 30, left 5 and top
    // 0. For size 10 the step is 3, with 3 by 3 samples per icon pixel.
    const float side = std::max(maxX - minX + 1, maxY - minY + 1) * (1.0f + 2.0f * margin);
    const float left = (minX + maxX + 1) * 0.5f - side * 0.5f;
    const float top = (minY + maxY + 1) * 0.5f - side * 0.5f;
    const float step = side / size;
    const int samples = std::max(1, static_cast<int>(std::ceil(step)));
    for (int oy = 0; oy < size; ++oy)
        for (int ox = 0; ox < size; ++ox) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const int x = static_cast<int>(left + (ox + (sx + 0.5f) / samples) * step);
                    const int y = static_cast<int>(top + (oy + (sy + 0.5f) / samples) * step);
                    // A sample outside the image still counts in the divisor below, so it acts as
                    // a transparent one.
                    if (x < 0 || y < 0 || x >= image.Width || y >= image.Height) continue;
                    const std::uint8_t* p =
                        &image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4];
                    const float a = p[3] / 255.0f;
                    // Weighting by alpha keeps the black stored in empty pixels from darkening the
                    // edges.
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] / 255.0f * a;
                    sum[3] += a;
                }
            const float count = static_cast<float>(samples * samples);
            std::uint8_t* o = &out.Pixels[(static_cast<std::size_t>(oy) * size + ox) * 4];
            const float alpha = sum[3] / count;
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<std::uint8_t>(
                    std::lround(sum[3] > 0 ? std::clamp(sum[c] / sum[3], 0.0f, 1.0f) * 255.0f : 0));
            o[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    return out;
}

}  // namespace engine
