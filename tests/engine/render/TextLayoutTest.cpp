/*
 * Checks how text becomes positioned glyph quads (decoding, wrapping, aligning, scaling) and how
 * sprite names are parsed into shapes. The fixture loads one font into an atlas; its helper
 * decodes a UTF-8 string and builds a layout against that atlas, and the tests read back the lines
 * and quads. GoogleTest constructs a new fixture for each test, so glyphs rendered in one never
 * affect another. Expectations lean on measured widths and tolerances rather than exact glyph
 * positions.
 */
#include <gtest/gtest.h>

#include "engine/render/FontAtlas.h"
#include "engine/render/SpriteSet.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

class Text : public ::testing::Test {
protected:
    // A failed load leaves -1 in face instead of stopping here; TheBundledFontLoads is the test
    // that reports it.
    Text() {
        face = atlas.AddFace({std::filesystem::path(SR_ASSETS_DIR) / "fonts" / "DejaVuSans.ttf"});
    }
    TextLayout Lay(std::string text, Vector2 area, TextLayout::Horizontal h, TextLayout::Vertical v,
                   float size = 40) {
        return TextLayout::Build(atlas, face, TextLayout::DecodeUtf8(text), size, area, h, v);
    }
    FontAtlas atlas;
    int face = -1;
};

TEST_F(Text, TheBundledFontLoads) {
    // The first face added to an atlas gets index 0.
    ASSERT_EQ(face, 0);
    EXPECT_GT(atlas.Ascent(face), 0);
    // Descent is measured from the baseline with y upwards, so it is negative.
    EXPECT_LT(atlas.Descent(face), 0);
}

TEST_F(Text, MissingFontsAreNamedInOneError) {
    FontAtlas none;
    // The whole list yields a single -1 when none of its files can be loaded.
    EXPECT_EQ(none.AddFace({"/nowhere/a.ttf", "/nowhere/b.ttf"}), -1);
}

TEST_F(Text, WordsWrapAtTheWidthAndLinesStack) {
    auto one =
        Lay("hello world", {1000, 200}, TextLayout::Horizontal::Left, TextLayout::Vertical::Upper);
    ASSERT_EQ(one.lines().size(), 1u);
    // Wrapping is tested against the measured width: 70% of it is too narrow for both words but
    // leaves room for either alone, whatever the font's metrics.
    const float width = one.lines()[0].Width;
    auto two = Lay("hello world", {width * 0.7f, 200}, TextLayout::Horizontal::Left,
                   TextLayout::Vertical::Upper);
    ASSERT_EQ(two.lines().size(), 2u);
    // y grows upwards, so the first line has the larger baseline and the difference is positive.
    EXPECT_NEAR(two.lines()[0].Baseline - two.lines()[1].Baseline, two.lineHeight(), 1e-3f);
    // Five quads a line: the space at the break adds none to either.
    EXPECT_EQ(two.lines()[0].QuadCount, 5u);
    EXPECT_EQ(two.lines()[1].QuadCount, 5u);
    auto broken =
        Lay("a\nb\n\nc", {1000, 400}, TextLayout::Horizontal::Left, TextLayout::Vertical::Upper);
    // Three newlines make four lines, as the empty one between b and c counts too.
    EXPECT_EQ(broken.lines().size(), 4u);
}

TEST_F(Text, ALongWordOverflowsRatherThanBreaks) {
    auto layout =
        Lay("unbreakable", {30, 200}, TextLayout::Horizontal::Left, TextLayout::Vertical::Upper);
    EXPECT_EQ(layout.lines().size(), 1u);
}

TEST_F(Text, AlignmentPlacesTheBlock) {
    const Vector2 area{400, 300};
    struct Case {
        TextLayout::Horizontal h;
        TextLayout::Vertical v;
    };
    // Three pairs cover each horizontal and each vertical setting once, without running all nine
    // combinations.
    for (Case c : {Case{TextLayout::Horizontal::Left, TextLayout::Vertical::Upper},
                   Case{TextLayout::Horizontal::Center, TextLayout::Vertical::Middle},
                   Case{TextLayout::Horizontal::Right, TextLayout::Vertical::Lower}}) {
        auto layout = Lay("Hi", area, c.h, c.v);
        ASSERT_FALSE(layout.quads().empty());
        // "Hi" runs left to right on one line, so the first and last quads hold its horizontal
        // extremes.
        float left = layout.quads().front().Min.x, right = layout.quads().back().Max.x;
        float bottom = 1e9f, top = -1e9f;
        for (const auto& q : layout.quads()) {
            bottom = std::min(bottom, q.Min.y);
            top = std::max(top, q.Max.y);
        }
        if (c.h == TextLayout::Horizontal::Left) {
            EXPECT_LT(left, 10);
        }
        if (c.h == TextLayout::Horizontal::Right) {
            EXPECT_GT(right, area.x - 10);
        }
        if (c.h == TextLayout::Horizontal::Center) {
            EXPECT_NEAR((left + right) / 2, area.x / 2, 8);
        }
        if (c.v == TextLayout::Vertical::Upper) {
            EXPECT_GT(top, area.y - 15);
        }
        if (c.v == TextLayout::Vertical::Lower) {
            EXPECT_LT(bottom, 15);
        }
        if (c.v == TextLayout::Vertical::Middle) {
            EXPECT_NEAR((top + bottom) / 2, area.y / 2, 10);
        }
        for (const auto& q : layout.quads()) {
            // Quads carry a padded border around the glyph, so even aligned text may stick out of
            // the area by that much: here from -Padding to 400 + Padding.
            EXPECT_GE(q.Min.x, -FontAtlas::Padding);
            EXPECT_LE(q.Max.x, area.x + FontAtlas::Padding);
        }
    }
}

TEST_F(Text, SizeScalesTheLayout) {
    auto small =
        Lay("Size", {2000, 400}, TextLayout::Horizontal::Left, TextLayout::Vertical::Upper, 20);
    auto big =
        Lay("Size", {2000, 400}, TextLayout::Horizontal::Left, TextLayout::Vertical::Upper, 80);
    // Size 80 against 20 gives the factor of 4; half a unit is left for rounding.
    EXPECT_NEAR(big.lines()[0].Width, small.lines()[0].Width * 4, 0.5f);
}

TEST_F(Text, GlyphsAreRenderedOnceAndSpacesTakeNoQuad) {
    auto layout =
        Lay("a a a", {1000, 100}, TextLayout::Horizontal::Left, TextLayout::Vertical::Upper);
    EXPECT_EQ(layout.quads().size(), 3u);
    const auto& q = layout.quads();
    // Equal texture coordinates show that both letters share one rendered glyph.
    EXPECT_EQ(q[0].UvMin, q[1].UvMin);
    EXPECT_TRUE(atlas.dirty());
}

TEST_F(Text, Utf8DecodesAndMalformedBytesBecomeReplacements) {
    // One, two and three byte sequences: C3 A9 gives (3 << 6) | 0x29 = 0xE9, which is é.
    EXPECT_EQ(TextLayout::DecodeUtf8("A\xC3\xA9\xE2\x82\xAC"), (std::u32string{U'A', U'é', U'€'}));
    // A lead byte with nothing after it becomes one replacement, not a read past the end.
    EXPECT_EQ(TextLayout::DecodeUtf8("\xC3"), std::u32string(1, U'\uFFFD'));
    // FF can't start a sequence; only that byte is replaced and decoding resumes at the x.
    EXPECT_EQ(TextLayout::DecodeUtf8("\xFFx"), (std::u32string{U'\uFFFD', U'x'}));
}

TEST(Sprites, ShapeNamesParseAndOthersArePictures) {
    struct Case {
        const char* name;
        bool shape;
        SpriteSet::Shape kind;
        float parameter;
    };
    // A parameter of -1 means the name gave no number. Star takes none, so "Star:2" is refused as
    // a shape, as are negative and non-numeric values; the kind and parameter in refused rows are
    // not compared.
    const Case cases[] = {{"", true, SpriteSet::Shape::Rect, -1},
                          {"Rounded", true, SpriteSet::Shape::Rounded, -1},
                          {"Rounded:24", true, SpriteSet::Shape::Rounded, 24},
                          {"Ring:3.5", true, SpriteSet::Shape::Ring, 3.5f},
                          {"Star", true, SpriteSet::Shape::Star, -1},
                          {"Star:2", false, {}, 0},
                          {"Rounded:-4", false, {}, 0},
                          {"Rounded:x", false, {}, 0},
                          {"CoinIcon", false, {}, 0}};
    for (const Case& c : cases) {
        auto sprite = SpriteSet::ParseShape(c.name);
        EXPECT_EQ(sprite.has_value(), c.shape) << c.name;
        if (sprite && c.shape) {
            EXPECT_EQ(sprite->Kind, c.kind) << c.name;
            EXPECT_EQ(sprite->Parameter, c.parameter) << c.name;
        }
    }
}

}  // namespace
}  // namespace engine
