#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An RGBA image, 8 bits a channel, top row first: screenshots and rendered test frames.
struct Bitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;  // Width * Height * 4 bytes

    bool Empty() const { return Width <= 0 || Height <= 0; }
    // The pixel at column x, row y (0 is the top row), channels in 0..1.
    Color At(int x, int y) const;
    // Writes a PNG; on failure logs one error naming the file and returns false.
    bool WritePng(const std::filesystem::path& file) const;

    // The pixels of the bound read framebuffer (a GL context must be current), flipped so
    // that the top row comes first.
    static Bitmap ReadFramebuffer(int x, int y, int width, int height);
};

}  // namespace engine
