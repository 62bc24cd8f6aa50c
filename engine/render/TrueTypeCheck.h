#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Checks a TrueType font file before the glyph reader is given it: that reader trusts every
// offset and count in the file, so a truncated or hostile file would be read past its end.
// The check walks every table, glyph and subtable the reader can reach (the table directory,
// head, maxp, hhea, hmtx, the cmap subtables it picks, loca and every glyph outline, compound
// glyphs and their nesting, kern and the pair-adjustment lookups of GPOS) and refuses the
// file when any of them reaches outside the buffer or would stop the reader.
class TrueTypeCheck {
public:
    // Empty when the font can be read safely, else what is wrong with it.
    static std::string Problem(const std::vector<unsigned char>& data);

    // Glyph outlines larger than this many pixels at the atlas's size are refused too: a
    // distance field costs width × height × edges.
    static constexpr double LargestGlyphPixels = 512.0;
};

}  // namespace engine
