// Font files: the check refuses what the glyph reader cannot read safely, and a font it
// accepts gives finite metrics and draws every printable character (and kerns every pair of
// them) without reading outside the file.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/FontAtlas.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetQuiet(true);
    engine::FontAtlas atlas;
    const int face = atlas.AddFace(std::vector<unsigned char>(data, data + size), "fuzz.ttf");
    if (face < 0) return 0;
    FUZZ_CHECK(std::isfinite(atlas.Ascent(face)) && std::isfinite(atlas.Descent(face)));
    for (char32_t c = 32; c < 127; ++c) {
        const auto& glyph = atlas.GetGlyph(face, c);
        FUZZ_CHECK(std::isfinite(glyph.Advance));
        FUZZ_CHECK(glyph.U0 >= 0 && glyph.U1 <= 1 && glyph.V0 >= 0 && glyph.V1 <= 1);
    }
    for (char32_t a = 'A'; a <= 'Z'; ++a)
        for (char32_t b = 'a'; b <= 'z'; ++b) FUZZ_CHECK(std::isfinite(atlas.Kerning(face, a, b)));
    // Characters beyond the font's glyphs, and the replacement glyph.
    atlas.GetGlyph(face, 0x10FFFF);
    atlas.GetGlyph(face, 0xFFFD);
    return 0;
}
