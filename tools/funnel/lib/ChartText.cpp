#include "tools/funnel/lib/ChartText.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#define STB_EASY_FONT_IMPLEMENTATION
#include <stb/stb_easy_font.h>

namespace Tools {

namespace {

// The font writes four vertices of 16 bytes per quad and stops, silently, where the buffer
// ends. Its busiest glyph ("X") takes 11 quads; a lone "0" takes 6, more than its average
// of about 270 bytes a character leaves room for.
constexpr std::size_t QuadBytes = 64;
constexpr std::size_t MostQuadsPerGlyph = 12;

}  // namespace

void FillRect(engine::Bitmap& image, int x, int y, int w, int h, Rgb c) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(image.Width, x + w), y1 = std::min(image.Height, y + h);
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col) {
            std::uint8_t* p =
                &image.Pixels[(static_cast<std::size_t>(row) * image.Width + col) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
}

void DrawText(engine::Bitmap& image, int x, int y, const std::string& text, Rgb c, int scale) {
    std::vector<char> buffer(text.size() * MostQuadsPerGlyph * QuadBytes + QuadBytes);
    std::string copy = text;
    const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer.data(),
                                          static_cast<int>(buffer.size()));
    const auto* vertices = reinterpret_cast<const float*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
        const float* v = vertices + q * 16;  // four corners of x, y, z, colour
        const float qx0 = std::min(v[0], v[8]), qx1 = std::max(v[0], v[8]);
        const float qy0 = std::min(v[1], v[9]), qy1 = std::max(v[1], v[9]);
        FillRect(image, x + static_cast<int>(qx0 * scale), y + static_cast<int>(qy0 * scale),
                 std::max(1, static_cast<int>((qx1 - qx0) * scale)),
                 std::max(1, static_cast<int>((qy1 - qy0) * scale)), c);
    }
}

int TextWidth(const std::string& text, int scale) {
    std::string copy = text;
    return stb_easy_font_width(copy.data()) * scale;
}

}  // namespace Tools
