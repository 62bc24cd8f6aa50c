#include "tools/funnel/lib/FunnelChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#define STB_EASY_FONT_IMPLEMENTATION
#include <stb/stb_easy_font.h>

namespace Tools {

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb Background{250, 250, 252};
constexpr Rgb Ink{35, 38, 60};
constexpr Rgb Faint{150, 155, 175};
constexpr Rgb StartsBar{205, 210, 228};
constexpr Rgb Won{60, 180, 110};
constexpr Rgb Lost{230, 80, 90};

class Canvas {
public:
    Canvas(int width, int height) {
        _image.Width = width;
        _image.Height = height;
        _image.Pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
        Fill(0, 0, width, height, Background);
    }
    void Fill(int x, int y, int w, int h, Rgb c) {
        const int x0 = std::max(0, x), y0 = std::max(0, y);
        const int x1 = std::min(_image.Width, x + w), y1 = std::min(_image.Height, y + h);
        for (int row = y0; row < y1; ++row)
            for (int col = x0; col < x1; ++col) {
                std::uint8_t* p =
                    &_image.Pixels[(static_cast<std::size_t>(row) * _image.Width + col) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = 255;
            }
    }
    // Text from a small built-in vector font, `scale` pixels per font unit.
    void Text(int x, int y, const std::string& text, Rgb c, int scale = 2) {
        std::vector<char> buffer(text.size() * 300 + 64);
        std::string copy = text;
        const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer.data(),
                                              static_cast<int>(buffer.size()));
        const auto* vertices = reinterpret_cast<const float*>(buffer.data());
        for (int q = 0; q < quads; ++q) {
            const float* v = vertices + q * 16;  // four corners of x, y, z, colour
            const float qx0 = std::min(v[0], v[8]), qx1 = std::max(v[0], v[8]);
            const float qy0 = std::min(v[1], v[9]), qy1 = std::max(v[1], v[9]);
            Fill(x + static_cast<int>(qx0 * scale), y + static_cast<int>(qy0 * scale),
                 std::max(1, static_cast<int>((qx1 - qx0) * scale)),
                 std::max(1, static_cast<int>((qy1 - qy0) * scale)), c);
        }
    }
    static int TextWidth(const std::string& text, int scale = 2) {
        std::string copy = text;
        return stb_easy_font_width(copy.data()) * scale;
    }
    engine::Bitmap Take() { return std::move(_image); }

private:
    engine::Bitmap _image;
};

}  // namespace

engine::Bitmap DrawFunnel(const std::vector<FunnelRow>& rows, const std::string& title) {
    constexpr int RowHeight = 34, Top = 90, Left = 20, LabelWidth = 170, BarWidth = 560;
    constexpr int Width = LabelWidth + BarWidth + 380;
    const int height = Top + std::max<int>(1, static_cast<int>(rows.size())) * RowHeight + 50;
    Canvas canvas(Width, height);
    canvas.Text(Left, 18, title, Ink, 3);
    canvas.Text(Left, 52, "bar: starts   green: won   red: lost   right: median time, ads shown",
                Faint);

    int most = 1;
    for (const FunnelRow& r : rows) most = std::max({most, r.Starts, r.Completions + r.Fails});
    int y = Top;
    for (const FunnelRow& r : rows) {
        canvas.Text(Left, y + 8, r.Level, Ink);
        const int x = Left + LabelWidth;
        auto span = [&](int count) { return count * BarWidth / most; };
        canvas.Fill(x, y + 4, span(std::max(r.Starts, r.Completions + r.Fails)), RowHeight - 10,
                    StartsBar);
        canvas.Fill(x, y + 9, span(r.Completions), RowHeight - 20, Won);
        canvas.Fill(x + span(r.Completions), y + 9, span(r.Fails), RowHeight - 20, Lost);
        const std::string counts = fmt::format("{} / {} / {}", r.Starts, r.Completions, r.Fails);
        canvas.Text(x + BarWidth + 12, y + 8, counts, Ink);
        const std::string rest = fmt::format("{:.0f} s   {} inter   {} rewarded", r.MedianSeconds,
                                             r.Interstitials, r.Rewarded);
        canvas.Text(x + BarWidth + 12 + Canvas::TextWidth(counts) + 20, y + 8, rest, Faint);
        y += RowHeight;
    }
    if (rows.empty()) canvas.Text(Left, Top + 8, "no level was played", Faint);
    return canvas.Take();
}

}  // namespace Tools
