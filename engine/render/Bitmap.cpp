#include "engine/render/Bitmap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Debug.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine {

Color Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return {0, 0, 0, 0};
    const std::uint8_t* p = &Pixels[(static_cast<std::size_t>(y) * Width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Bitmap::WritePng(const std::filesystem::path& file) const {
    if (Empty()) {
        Debug::LogError("Screenshot {}: there is no image to write", file.string());
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Encoded in memory and written here, where every write is checked: the encoder's own
    // file writer reports success for a file that a full disk left empty.
    std::vector<unsigned char> png;
    auto collect = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<unsigned char>*>(context);
        const auto* begin = static_cast<const unsigned char*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (!stbi_write_png_to_func(collect, &png, Width, Height, 4, Pixels.data(), Width * 4)) {
        Debug::LogError("Screenshot {}: the image could not be encoded as PNG", file.string());
        return false;
    }
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) {
        Debug::LogError("Screenshot {}: the file cannot be created: {}", file.string(),
                        std::strerror(errno));
        return false;
    }
    const bool written =
        std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
    const int error = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        // Never a half-written picture left behind (only ever a file of ours: not a device).
        if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
        Debug::LogError("Screenshot {}: writing the file failed: {}", file.string(),
                        std::strerror(written ? errno : error));
        return false;
    }
    return true;
}

Bitmap Bitmap::ReadFramebuffer(int x, int y, int width, int height) {
    Bitmap image;
    if (width <= 0 || height <= 0) return image;
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    // GL counts rows from the bottom; images count them from the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = &image.Pixels[top * row];
        std::uint8_t* b = &image.Pixels[bottom * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The window's alpha is not what anyone sees: screenshots are opaque.
    for (std::size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;
    return image;
}

}  // namespace engine
