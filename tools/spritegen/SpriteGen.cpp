// spritegen: draws the interface's icons as PNG pictures, or checks that the pictures on
// disk are what the recipes draw. Each icon is a list of shapes in
// a unit square (x right, y down), sampled 4 x 4 times per pixel so the edges stay smooth
// at any size the interface scales them to.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace {

struct P {
    float x, y;
};
struct Rgba {
    float r, g, b, a;
};

// The masks keep each channel within 0 to 255 before scaling, so bits above the low 24 have no
// effect: 0x0d3b66 gives 13/255, 59/255 and 102/255.
Rgba Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

// Projects p onto the line through a and b, then clamps the position t to 0..1 so that points
// beyond an end measure to that end. This clamp is what gives strokes their round ends and joints.
float SegmentDistance(P p, P a, P b) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float wx = p.x - a.x, wy = p.y - a.y;
    // This is the squared length, which is what the projection divides by. When a and b coincide
    // it is 0, and t falls back to 0 to avoid 0/0, leaving the distance to a.
    const float len = vx * vx + vy * vy;
    const float t = len > 0 ? std::clamp((wx * vx + wy * vy) / len, 0.0f, 1.0f) : 0.0f;
    const float dx = wx - vx * t, dy = wy - vy * t;
    return std::sqrt(dx * dx + dy * dy);
}

// Even-odd test: a ray running right from p flips the answer at each edge it crosses. The edge
// from the last point back to the first is included, so callers don't repeat the first point.
bool InsidePolygon(P p, const std::vector<P>& poly) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const P& a = poly[i];
        const P& b = poly[j];
        // Comparing with > on both ends counts a vertex at the ray's height for one side only. It
        // also skips horizontal edges, so the division by b.y - a.y never sees zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

float PolygonEdgeDistance(P p, const std::vector<P>& poly) {
    float d = 1e9f;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        d = std::min(d, SegmentDistance(p, poly[j], poly[i]));
    return d;
}

// A shape answers whether a point of the unit square is covered.
using Shape = std::function<bool(P)>;

// The lambda keeps its own copy of the points, because the shape is called in Draw long after the
// recipe's local vectors are gone.
Shape Polygon(std::vector<P> poly) {
    return [poly](P p) { return InsidePolygon(p, poly); };
}
// Covers the interior as well as the rim, and grows outward by the full width, whereas Stroke puts
// half its width on each side.
Shape PolygonOutline(std::vector<P> poly, float width) {
    return [poly, width](P p) {
        return InsidePolygon(p, poly) || PolygonEdgeDistance(p, poly) <= width;
    };
}
// A line needs at least two points; with fewer the loop never runs and nothing is covered.
Shape Stroke(std::vector<P> line, float width) {
    return [line, width](P p) {
        for (std::size_t i = 1; i < line.size(); ++i)
            if (SegmentDistance(p, line[i - 1], line[i]) <= width * 0.5f) return true;
        return false;
    };
}
// An arc around `c` of radius r between two angles (degrees, 0 pointing right), with round ends.
Shape Arc(P c, float r, float from, float to, float width) {
    std::vector<P> line;
    for (int i = 0; i <= 48; ++i) {
        // With y pointing down, positive angles turn below the horizontal. For -50 to 50, step 24
        // lands on 0 degrees, the rightmost point.
        const float a = (from + (to - from) * i / 48.0f) * 3.14159265f / 180.0f;
        line.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Stroke(line, width);
}

struct Layer {
    Shape shape;
    Rgba color;
};

// Layers paint in list order, later ones on top. The result is row by row RGBA, with colour not
// multiplied by alpha.
std::vector<std::uint8_t> Draw(int size, const std::vector<Layer>& layers) {
    constexpr int Samples = 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid inside the pixel, at offsets
                    // 0.125, 0.375, 0.625 and 0.875.
                    const P p{(x + (sx + 0.5f) / Samples) / size,
                              (y + (sy + 0.5f) / Samples) / size};
                    Rgba c{0, 0, 0, 0};
                    for (const Layer& layer : layers)
                        if (layer.shape(p)) {
                            // Painted over what lies below.
                            const float k = layer.color.a;
                            c = {layer.color.r * k + c.r * (1 - k),
                                 layer.color.g * k + c.g * (1 - k),
                                 layer.color.b * k + c.b * (1 - k), k + c.a * (1 - k)};
                        }
                    // Weighting by alpha keeps uncovered samples, which are black, from darkening
                    // the edges. With 4 of 16 samples white, r and a are both 4: the channel comes
                    // out 255 and the alpha 64.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
            const float n = Samples * Samples;
            const float alpha = a / n;
            // Dividing by the alpha sum undoes the weighting; a pixel no shape touches has a sum
            // of 0 and stays 0.
            auto channel = [&](float v) {
                return static_cast<std::uint8_t>(
                    std::lround(std::clamp(alpha > 0 ? v / a : 0.0f, 0.0f, 1.0f) * 255));
            };
            pixels[i] = channel(r);
            pixels[i + 1] = channel(g);
            pixels[i + 2] = channel(b);
            pixels[i + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    return pixels;
}

// The dark outline goes first and fills the whole silhouette. The six facets then tile the inside,
// leaving only the 0.045 rim visible, and the translucent highlight must come last to blend over
// them.
std::vector<Layer> Gem() {
    const P tl{0.30f, 0.20f}, tr{0.70f, 0.20f}, r{0.93f, 0.42f}, bottom{0.5f, 0.90f},
        l{0.07f, 0.42f};
    const P ml{0.36f, 0.42f}, mr{0.64f, 0.42f};
    const std::vector<P> outline = {tl, tr, r, bottom, l};
    return {
        {PolygonOutline(outline, 0.045f), Hex(0x0d3b66)},
        {Polygon({tl, tr, mr, ml}), Hex(0x9ff3ff)},
        {Polygon({l, tl, ml}), Hex(0x5fe3fb)},
        {Polygon({tr, r, mr}), Hex(0x3ec9ee)},
        {Polygon({l, ml, bottom}), Hex(0x2bb5e6)},
        {Polygon({ml, mr, bottom}), Hex(0x48d3f5)},
        {Polygon({mr, r, bottom}), Hex(0x178fca)},
        {Polygon({{0.34f, 0.25f}, {0.44f, 0.25f}, {0.40f, 0.37f}, {0.30f, 0.37f}}),
         Hex(0xffffff, 0.85f)},
    };
}

std::vector<Layer> Tick() {
    return {{Stroke({{0.16f, 0.52f}, {0.41f, 0.77f}, {0.86f, 0.27f}}, 0.17f), Hex(0xffffff)}};
}

// The two polygons overlap between x 0.28 and 0.30, so no seam shows where they meet.
std::vector<Layer> Speaker() {
    return {
        {Polygon({{0.10f, 0.36f}, {0.30f, 0.36f}, {0.30f, 0.64f}, {0.10f, 0.64f}}), Hex(0xffffff)},
        {Polygon({{0.28f, 0.36f}, {0.54f, 0.13f}, {0.54f, 0.87f}, {0.28f, 0.64f}}), Hex(0xffffff)},
    };
}

std::vector<Layer> SoundOn() {
    std::vector<Layer> layers = Speaker();
    // Both arcs share a centre. Half the stroke width reaches each way, so the inner band ends at
    // radius 0.1775 and the outer starts at 0.2525.
    layers.push_back({Arc({0.56f, 0.5f}, 0.14f, -50, 50, 0.075f), Hex(0xffffff)});
    layers.push_back({Arc({0.56f, 0.5f}, 0.29f, -52, 52, 0.075f), Hex(0xffffff)});
    return layers;
}

std::vector<Layer> SoundOff() {
    std::vector<Layer> layers = Speaker();
    // The strokes cross at (0.79, 0.5), and their round ends reach left to about 0.62, clear of
    // the speaker's edge at 0.54.
    layers.push_back({Stroke({{0.66f, 0.37f}, {0.92f, 0.63f}}, 0.085f), Hex(0xffffff)});
    layers.push_back({Stroke({{0.66f, 0.63f}, {0.92f, 0.37f}}, 0.085f), Hex(0xffffff)});
    return layers;
}

struct Icon {
    const char* name;
    int size;
    std::vector<Layer> (*make)();
};

}  // namespace

// Whether the picture in `file` is what the recipe draws; compilers may round a channel
// by a step, more is a real change.
bool Matches(const std::string& file, int size, const std::vector<std::uint8_t>& drawn) {
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes the buffer RGBA whatever the file stores, matching Draw's
    // layout.
    stbi_uc* read = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!read) return false;
    // The size check must come first: the loop stops as soon as `same` is false, so a smaller
    // picture is never read past its end.
    bool same = width == size && height == size;
    for (std::size_t i = 0; same && i < drawn.size(); ++i)
        same = std::abs(static_cast<int>(read[i]) - static_cast<int>(drawn[i])) <= 2;
    stbi_image_free(read);
    return same;
}

int main(int argc, char** argv) {
    CLI::App app("spritegen: draws the interface's icons (PNG) into a folder");
    std::string out = std::string(SR_ASSETS_DIR) + "/sprites";
    bool check = false;
    app.add_option("dir", out, "Where the pictures go (default: the assets' sprites folder)");
    app.add_flag("--check", check, "Only check that the pictures in the folder are up to date");
    CLI11_PARSE(app, argc, argv);

    const Icon icons[] = {{"Gem", 256, Gem},
                          {"Tick", 128, Tick},
                          {"SoundOn", 128, SoundOn},
                          {"SoundOff", 128, SoundOff}};
    // Check mode leaves the disk untouched, so a missing folder shows up as missing pictures.
    if (!check) {
        std::error_code error;
        std::filesystem::create_directories(out, error);
        if (error) {
            std::fprintf(stderr, "spritegen: cannot create %s: %s\n", out.c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    int stale = 0;
    for (const Icon& icon : icons) {
        const auto pixels = Draw(icon.size, icon.make());
        const std::string file = out + "/" + icon.name + ".png";
        if (check) {
            if (!Matches(file, icon.size, pixels)) {
                std::fprintf(
                    stderr,
                    "spritegen: %s is missing or not what its recipe draws; run spritegen\n",
                    file.c_str());
                ++stale;
            }
            // Checking carries on after a mismatch to report every stale icon, while a failed
            // write ends the run at once.
            continue;
        }
        if (!stbi_write_png(file.c_str(), icon.size, icon.size, 4, pixels.data(), icon.size * 4)) {
            std::fprintf(stderr, "spritegen: could not write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    // Writing never raises `stale`, so a nonzero result here comes only from --check.
    return stale == 0 ? 0 : 1;
}
