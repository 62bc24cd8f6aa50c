/*
 * Runs intact and deliberately damaged fonts through the TrueType checker and the atlas loader,
 * which must agree on what to refuse. The shipped font is read once and each damage case edits its
 * own copy, using helpers that walk the font's table directory to find the bytes to change. The
 * checker must then name the expected problem and the atlas must return -1 for the same bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/TrueTypeCheck.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A file that can't be opened gives an empty vector, not an error, so callers have to check for
// that.
Bytes ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Read on the first call and shared afterwards; tests that alter the font must copy it first.
const Bytes& Shipped() {
    static const Bytes font = ReadFile(std::string(SR_ASSETS_DIR) + "/fonts/DejaVuSans.ttf");
    return font;
}

// The offset of a table of the shipped font, to damage it in place.
std::size_t TableOffset(const Bytes& font, const char* tag, std::size_t field = 8) {
    // Numbers in the file are big-endian. The table count is at byte 4, and 16-byte records follow
    // from byte 12: tag, checksum, offset, length. The default field of 8 therefore reads the
    // offset.
    const std::size_t count = (font[4] << 8) | font[5];
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (std::equal(tag, tag + 4, font.begin() + static_cast<long>(record))) {
            const std::size_t at = record + field;
            // The top byte is widened before the shift, since a value of 128 or more shifted by 24
            // would not fit an int.
            return (std::size_t{font[at]} << 24) | (font[at + 1] << 16) | (font[at + 2] << 8) |
                   font[at + 3];
        }
    }
    // Zero means not found. Writing at an offset based on it would hit the font's header, so ask
    // only for tables the font has.
    return 0;
}

// Writes the high byte first: 60000 is 0xEA60, stored as EA 60. Both bytes must already lie inside
// the font.
void Put16(Bytes& font, std::size_t at, std::uint16_t value) {
    font[at] = static_cast<unsigned char>(value >> 8);
    font[at + 1] = static_cast<unsigned char>(value);
}

// Makes a table unfindable by changing the first letter of its tag.
void Rename(Bytes& font, const char* tag) {
    const std::size_t count = (font[4] << 8) | font[5];
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        // The record and the table's data stay in place, so only the lookup by name fails: "glyf"
        // becomes "xlyf".
        if (std::equal(tag, tag + 4, font.begin() + static_cast<long>(record))) font[record] = 'x';
    }
}

TEST(TrueTypeCheckTest, TheShippedFontsAreRead) {
    // Stops here if the file could not be read, as the later checks would then say nothing about
    // the font.
    ASSERT_FALSE(Shipped().empty());
    EXPECT_EQ(engine::TrueTypeCheck::Problem(Shipped()), "");
    EXPECT_EQ(engine::TrueTypeCheck::Problem(
                  ReadFile(std::string(SR_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf")),
              "");
    engine::FontAtlas atlas;
    const int face = atlas.AddFace(Shipped(), "DejaVuSans.ttf");
    ASSERT_GE(face, 0);
    EXPECT_FALSE(atlas.GetGlyph(face, U'A').Empty);
    // The fuzz corpus's seed: simple and compound glyphs, a format 4 map and kerning.
    const Bytes tiny = ReadFile(std::string(SR_SOURCE_DIR) + "/fuzz/corpus/font/tiny.ttf");
    EXPECT_EQ(engine::TrueTypeCheck::Problem(tiny), "");
    const int small = atlas.AddFace(tiny, "tiny.ttf");
    ASSERT_GE(small, 0);
    EXPECT_FALSE(atlas.GetGlyph(small, U'C').Empty);
    // Negative kerning draws the pair closer together, which shows that the pair was found.
    EXPECT_LT(atlas.Kerning(small, U'A', U'B'), 0.0f);
}

// Each of these would have the glyph reader read past the buffer, loop or assert.
TEST(TrueTypeCheckTest, DamagedFontsAreRefusedWithAReason) {
    // The problem text is only a part of the expected message. Numbers added to a table's offset
    // pick a field in it: maxp + 4 is the glyph count, and head + 50 the glyph offset format,
    // where only 0 and 1 are defined.
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* problem;
    } cases[] = {
        {"truncated to a header", [](Bytes& f) { f.resize(20); }, "table directory is cut off"},
        {"truncated in the glyphs", [](Bytes& f) { f.resize(f.size() / 2); },
         "reaches past the end"},
        {"not a font", [](Bytes& f) { f[0] = 'X'; }, "not a TrueType font"},
        {"no glyph table", [](Bytes& f) { Rename(f, "glyf"); }, "no 'glyf' table"},
        {"more glyphs than metrics", [](Bytes& f) { Put16(f, TableOffset(f, "maxp") + 4, 60000); },
         "shorter than its glyphs need"},
        {"ascent equal to descent",
         [](Bytes& f) {
             // Copies the two ascent bytes at 4 over the descent at 6, making them exactly equal,
             // the boundary of the rule that ascent must be greater.
             const std::size_t hhea = TableOffset(f, "hhea");
             f[hhea + 6] = f[hhea + 4];
             f[hhea + 7] = f[hhea + 5];
         },
         "ascent is not above its descent"},
        {"unknown offset format", [](Bytes& f) { Put16(f, TableOffset(f, "head") + 50, 7); },
         "unknown offset format"},
    };
    for (const auto& c : cases) {
        Bytes font = Shipped();
        c.damage(font);
        const std::string problem = engine::TrueTypeCheck::Problem(font);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
        engine::FontAtlas atlas;
        std::string said;
        EXPECT_EQ(atlas.AddFace(font, "damaged.ttf", &said), -1) << c.name;
    }
}

}  // namespace
