/*
 * Checks how an icon is made from drawings: Separate compares the same picture over black and over
 * white to recover coverage and colour, and CropToSquare cuts out the covered part at a given
 * size. The pictures are a few pixels large and built by hand, so results can be checked pixel by
 * pixel.
 */
#include <gtest/gtest.h>

#include "engine/render/IconRenderer.h"

namespace {

using engine::Bitmap;
using engine::IconRenderer;

Bitmap Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Bitmap image;
    image.Width = width;
    image.Height = height;
    for (int i = 0; i < width * height; ++i)
        image.Pixels.insert(image.Pixels.end(), {r, g, b, 255});
    return image;
}

// Does no range check: x and y have to lie inside the image.
void Set(Bitmap& image, int x, int y, std::array<std::uint8_t, 4> rgba) {
    for (int c = 0; c < 4; ++c)
        image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4 + c] = rgba[c];
}

// Widened to int, so failed checks print numbers and not characters.
std::array<int, 4> At(const Bitmap& image, int x, int y) {
    std::array<int, 4> out{};
    for (int c = 0; c < 4; ++c)
        out[c] = image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4 + c];
    return out;
}

TEST(IconRendererTest, TwoBackgroundsGiveEachPixelsCoverageAndItsOwnColour) {
    Bitmap black = Filled(3, 1, 0, 0, 0);
    Bitmap white = Filled(3, 1, 255, 255, 255);
    Set(black, 1, 0, {200, 40, 0, 255});  // fully covered: the same over both
    Set(white, 1, 0, {200, 40, 0, 255});
    // Over black half of (200, 40, 0) leaves (100, 20, 0); over white the uncovered half adds 128
    // to each channel. The difference of 128 gives an alpha of 127, and 100 * 255 / 127 is about
    // 200 again.
    Set(black, 2, 0, {100, 20, 0, 255});  // half covered: half its colour over black
    Set(white, 2, 0, {228, 148, 128, 255});

    const Bitmap out = IconRenderer::Separate(black, white);

    // Pixel 0 differs by the full 255 between the two drawings, so nothing covers it.
    EXPECT_EQ(At(out, 0, 0)[3], 0) << "background only";
    EXPECT_EQ(At(out, 1, 0), (std::array<int, 4>{200, 40, 0, 255}));
    const auto half = At(out, 2, 0);
    EXPECT_NEAR(half[3], 128, 1);
    EXPECT_NEAR(half[0], 200, 2);
    EXPECT_NEAR(half[1], 40, 2);
}

TEST(IconRendererTest, DrawingsOfDifferentSizesGiveNothing) {
    EXPECT_TRUE(IconRenderer::Separate(Filled(2, 2, 0, 0, 0), Filled(3, 2, 0, 0, 0)).Empty());
}

TEST(IconRendererTest, TheCropIsASquareAroundTheCoveredPixelsCentredOnThem) {
    // A 2 x 4 covered block at the right of an 8 x 8 picture.
    Bitmap image;
    image.Width = image.Height = 8;
    image.Pixels.assign(8 * 8 * 4, 0);
    for (int y = 2; y < 6; ++y)
        for (int x = 5; x < 7; ++x) Set(image, x, y, {0, 0, 255, 255});

    // The longer side of the block is 4, so the square spans x = 4 to 7 and y = 2 to 5, and at an
    // icon size of 4 each pixel is taken over one to one.
    const Bitmap icon = IconRenderer::CropToSquare(image, 4, 0.0f);

    ASSERT_EQ(icon.Width, 4);
    ASSERT_EQ(icon.Height, 4);
    // The 4 x 4 square around the block: its middle two columns are the block, top to bottom.
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(At(icon, 0, y)[3], 0);
        EXPECT_EQ(At(icon, 1, y), (std::array<int, 4>{0, 0, 255, 255}));
        EXPECT_EQ(At(icon, 2, y), (std::array<int, 4>{0, 0, 255, 255}));
        EXPECT_EQ(At(icon, 3, y)[3], 0);
    }
}

TEST(IconRendererTest, ANothingCoveredPictureGivesAClearIcon) {
    Bitmap image;
    image.Width = image.Height = 4;
    image.Pixels.assign(4 * 4 * 4, 0);
    const Bitmap icon = IconRenderer::CropToSquare(image, 2, 0.1f);
    ASSERT_EQ(icon.Pixels.size(), 2u * 2u * 4u);
    // Starts at 3 and goes by 4 to visit the alpha bytes only.
    for (std::size_t i = 3; i < icon.Pixels.size(); i += 4) EXPECT_EQ(icon.Pixels[i], 0);
}

}  // namespace
