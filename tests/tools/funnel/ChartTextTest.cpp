#include <gtest/gtest.h>

#include <string>

#include "tools/funnel/lib/ChartText.h"

namespace {

// The inked pixels of `text` written alone on a white bitmap.
int Ink(const std::string& text) {
    engine::Bitmap image;
    image.Width = Tools::TextWidth(text, 2) + 8;
    image.Height = 40;
    image.Pixels.assign(static_cast<std::size_t>(image.Width) * image.Height * 4, 255);
    Tools::DrawText(image, 4, 4, text, {0, 0, 0}, 2);
    int inked = 0;
    for (std::size_t i = 0; i < image.Pixels.size(); i += 4) inked += image.Pixels[i] == 0;
    return inked;
}

// A count of one figure ("0", "8" in the ad columns) is the shortest text the funnel writes;
// it must come out whole, as the same glyph does inside a longer number.
TEST(ChartText, ALoneGlyphIsDrawnWhole) {
    for (const std::string glyph : {"0", "5", "6", "8", "9", "X", "%", "s"}) {
        const int alone = Ink(glyph);
        EXPECT_GT(alone, 0) << glyph;
        EXPECT_EQ(2 * alone, Ink(glyph + glyph)) << "\"" << glyph << "\" alone lost strokes";
    }
}

TEST(ChartText, TextIsClippedToTheBitmap) {
    engine::Bitmap image;
    image.Width = 10;
    image.Height = 6;
    image.Pixels.assign(static_cast<std::size_t>(image.Width) * image.Height * 4, 255);
    Tools::DrawText(image, -5, -3, "88888888", {0, 0, 0}, 3);
    Tools::DrawText(image, 8, 4, "W", {0, 0, 0}, 3);
    EXPECT_EQ(image.Pixels.size(), 10u * 6u * 4u);
}

}  // namespace
