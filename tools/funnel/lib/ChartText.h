#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Bitmap.h"

namespace Tools {

struct Rgb {
    std::uint8_t r, g, b;
};

// Fills a rectangle of the bitmap, clipped to its edges.
void FillRect(engine::Bitmap& image, int x, int y, int w, int h, Rgb c);

// Writes text with the small built-in vector font, `scale` pixels per font unit, its top left
// at (x, y). Every glyph is drawn whole, however short the text.
void DrawText(engine::Bitmap& image, int x, int y, const std::string& text, Rgb c, int scale);

// How wide DrawText writes the text, in pixels.
int TextWidth(const std::string& text, int scale);

}  // namespace Tools
