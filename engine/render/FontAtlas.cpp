/*
 * Renders glyphs as distance fields the first time they are asked for and packs them into one
 * page. Adding a face checks and keeps the font bytes; GetGlyph then looks in the cache, renders
 * on a miss, finds room on the page and stores the quad and page coordinates. When the page is
 * full, it and the cache are emptied together, so coordinates taken earlier no longer hold.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/render/TrueTypeCheck.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

// The info struct keeps a pointer into data, so the bytes must live as long as the face and must
// not be reallocated after initialisation.
struct FontAtlas::Face {
    int GlyphIndex(char32_t codepoint) const;

    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;
    float ascent = 0, descent = 0, lineGap = 0;
};

FontAtlas::FontAtlas() {
    _page.assign(static_cast<std::size_t>(PageSize) * PageSize, 0);
}

FontAtlas::~FontAtlas() = default;

int FontAtlas::faceCount() const {
    return static_cast<int>(_faces.size());
}

int FontAtlas::AddFace(const std::vector<std::filesystem::path>& candidates) {
    std::string tried;
    for (const auto& file : candidates) {
        if (!tried.empty()) tried += ", ";
        tried += file.string();
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        std::string problem;
        // A file that opens but is not accepted adds its reason to the list, and the search goes
        // on with the next candidate.
        const int face = AddFace(std::move(bytes), file.string(), &problem);
        if (face >= 0) return face;
        tried += " (" + problem + ")";
    }
    Debug::LogError("No font could be read (tried {}); text is not drawn", tried);
    return -1;
}

int FontAtlas::AddFace(std::vector<unsigned char> bytes, const std::string& source,
                       std::string* problem) {
    auto fail = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return -1;
    };
    if (bytes.empty()) return fail("the file is empty");
    // The glyph reader trusts the file's offsets; it is only given what the check passed.
    if (std::string why = TrueTypeCheck::Problem(bytes); !why.empty()) return fail(why);
    auto face = std::make_unique<Face>();
    // The bytes move to their final place before stbtt_InitFont, which remembers their address.
    face->data = std::move(bytes);
    if (!stbtt_InitFont(&face->info, face->data.data(), 0))
        return fail("the glyph reader does not take " + source);
    // Scales ascent minus descent to BasePixels: with 800 and -200 font units the scale is 0.04,
    // giving an ascent of 32 and a descent of -8.
    face->scale = stbtt_ScaleForPixelHeight(&face->info, BasePixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    face->ascent = static_cast<float>(ascent) * face->scale;
    face->descent = static_cast<float>(descent) * face->scale;
    face->lineGap = static_cast<float>(gap) * face->scale;
    _faces.push_back(std::move(face));
    return static_cast<int>(_faces.size()) - 1;
}

int FontAtlas::Face::GlyphIndex(char32_t codepoint) const {
    // A character map may name glyphs the font does not have; those draw as the
    // replacement glyph, 0, rather than be read from past the glyph tables.
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    return index >= 0 && index < info.numGlyphs ? index : 0;
}

float FontAtlas::Ascent(int face) const {
    return _faces.at(face)->ascent;
}
float FontAtlas::Descent(int face) const {
    return _faces.at(face)->descent;
}
float FontAtlas::LineGap(int face) const {
    return _faces.at(face)->lineGap;
}

// Gives the adjustment between two characters in base pixels. Like the vertical metrics, it throws
// std::out_of_range for a bad face index, where GetGlyph returns an empty glyph.
float FontAtlas::Kerning(int face, char32_t left, char32_t right) const {
    const Face& f = *_faces.at(face);
    return static_cast<float>(
               stbtt_GetGlyphKernAdvance(&f.info, f.GlyphIndex(left), f.GlyphIndex(right))) *
           f.scale;
}

// Clearing the map ends the life of every glyph reference handed out from it. The raised
// generation lets holders of old page coordinates notice that they are stale.
void FontAtlas::Reset() {
    std::fill(_page.begin(), _page.end(), 0);
    _glyphs.clear();
    _shelfX = _shelfY = _shelfHeight = 0;
    ++_generation;
    _dirty = true;
}

// Fills the page in shelves from left to right. A glyph 30 wide at _shelfX 1000 would end at 1030,
// past 1024, so it starts a new shelf below the tallest glyph of the current one. The extra texel
// after each glyph and shelf keeps neighbours from touching.
bool FontAtlas::Place(int width, int height, int& x, int& y) {
    if (width > PageSize || height > PageSize) return false;
    if (_shelfX + width > PageSize) {
        _shelfX = 0;
        _shelfY += _shelfHeight + 1;
        _shelfHeight = 0;
    }
    if (_shelfY + height > PageSize) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += width + 1;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

const FontAtlas::Glyph& FontAtlas::GetGlyph(int face, char32_t codepoint) {
    static const Glyph none{};
    if (face < 0 || face >= faceCount()) return none;
    auto key = std::make_pair(face, codepoint);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

    Face& f = *_faces[face];
    int index = f.GlyphIndex(codepoint);
    Glyph glyph;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
    glyph.Advance = static_cast<float>(advance) * f.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The returned size includes Padding on each side. A glyph without an outline, such as a
    // space, yields null and keeps just its advance.
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&f.info, f.scale, index, Padding, static_cast<unsigned char>(EdgeValue),
                          DistanceScale, &w, &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0) {
        int x = 0, y = 0;
        if (!Place(w, h, x, y)) {
            // A full page starts over; glyphs come back as text asks for them again.
            Reset();
            Place(w, h, x, y);
        }
        for (int row = 0; row < h; ++row)
            std::memcpy(&_page[static_cast<std::size_t>(y + row) * PageSize + x], sdf + row * w,
                        static_cast<std::size_t>(w));
        glyph.Empty = false;
        glyph.X0 = static_cast<float>(xoff);
        glyph.X1 = static_cast<float>(xoff + w);
        // The bitmap's rows run downwards from yoff; quads are measured upwards.
        glyph.Y1 = static_cast<float>(-yoff);
        // With yoff -30 and h 40, Y1 is 30 above the baseline and Y0 is 10 below it.
        glyph.Y0 = static_cast<float>(-yoff - h);
        glyph.U0 = static_cast<float>(x) / PageSize;
        // V0 is the bitmap's top row and so belongs with Y1, not Y0.
        glyph.V0 = static_cast<float>(y) / PageSize;
        glyph.U1 = static_cast<float>(x + w) / PageSize;
        glyph.V1 = static_cast<float>(y + h) / PageSize;
        _dirty = true;
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    // Stored last, because Reset may have cleared the map on the way. Map nodes do not move, so
    // the reference survives later insertions until the next Reset.
    return _glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine
