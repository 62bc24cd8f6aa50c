/*
 * Turns the names that UI images use into shapes or OpenGL textures and caches the results by
 * name. Get tries ParseShape first and reads a PNG from the folder when that finds no shape. The
 * constructor just lists the folder's pictures; LoadAheadOne works through that list by calling
 * Get, so both ways of loading share one cache.
 */
#include "engine/render/SpriteSet.h"

#include <epoxy/gl.h>

#include <charconv>

#include "engine/core/Debug.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {

SpriteSet::SpriteSet(std::filesystem::path directory) : _directory(std::move(directory)) {
    // The error codes keep the file system calls from throwing: a missing folder ends the loop at
    // once and leaves the list empty.
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(_directory, error), end;
         !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".png") continue;
        auto name = std::filesystem::relative(it->path(), _directory, error);
        // Names are stored as Get expects them, relative to the folder, with forward slashes and
        // no extension: icons/sword.png becomes "icons/sword".
        if (!error) _ahead.push_back(name.replace_extension().generic_string());
    }
}

// Needs a current OpenGL context if any picture was loaded; built-in shapes have texture 0 and are
// passed over.
SpriteSet::~SpriteSet() {
    for (auto& [name, sprite] : _sprites)
        if (sprite.Texture) glDeleteTextures(1, &sprite.Texture);
}

std::optional<SpriteSet::Sprite> SpriteSet::ParseShape(const std::string& name) {
    std::string base = name;
    float parameter = -1.0f;
    if (auto colon = name.find(':'); colon != std::string::npos) {
        base = name.substr(0, colon);
        const char* first = name.data() + colon + 1;
        const char* last = name.data() + name.size();
        auto [end, error] = std::from_chars(first, last, parameter);
        // The number must fill the rest of the name: "Rounded:12" gives 12, while "Rounded:" and
        // "Rounded:12px" are not shapes.
        if (error != std::errc() || end != last || parameter < 0) return std::nullopt;
    }
    static const std::unordered_map<std::string, Shape> shapes = {
        {"", Shape::Rect},         {"Rounded", Shape::Rounded}, {"Pill", Shape::Pill},
        {"Circle", Shape::Circle}, {"Ring", Shape::Ring},       {"Triangle", Shape::Triangle},
        {"Star", Shape::Star},     {"Arrow", Shape::Arrow}};
    auto it = shapes.find(base);
    if (it == shapes.end()) return std::nullopt;
    // Rounded and Ring alone take a number, so "Pill:3" is no shape and Get goes on to look for a
    // picture of that name.
    if (parameter >= 0 && it->second != Shape::Rounded && it->second != Shape::Ring)
        return std::nullopt;
    Sprite sprite;
    sprite.Kind = it->second;
    sprite.Parameter = parameter;
    return sprite;
}

const SpriteSet::Sprite& SpriteSet::Get(const std::string& name) {
    if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
    Sprite sprite;
    if (auto shape = ParseShape(name)) {
        sprite = *shape;
    } else {
        const auto file = _directory / (name + ".png");
        int w = 0, h = 0, channels = 0;
        // The final 4 asks for RGBA whatever the file holds, which matches the upload format
        // below; channels receives the file's own count and is not used.
        unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            Debug::LogWarning("Sprite '{}': {} could not be read ({}); drawn as a plain box", name,
                              file.string(), stbi_failure_reason());
        } else {
            sprite.Kind = Shape::Picture;
            sprite.Width = w;
            sprite.Height = h;
            glGenTextures(1, &sprite.Texture);
            glBindTexture(GL_TEXTURE_2D, sprite.Texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            // Must follow the upload, as it builds the smaller levels from it; the mipmap filter
            // below needs them for the texture to be complete.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindTexture(GL_TEXTURE_2D, 0);
            stbi_image_free(pixels);
        }
    }
    // Failed reads are stored too, which is why a bad name warns once. The returned reference
    // survives later insertions, because unordered_map does not move its elements when it grows.
    return _sprites.emplace(name, sprite).first->second;
}

void SpriteSet::LoadAheadOne() {
    while (!_ahead.empty()) {
        std::string name = std::move(_ahead.back());
        _ahead.pop_back();
        // Names already in the cache are dropped without using up the call, so a call loads one
        // new picture unless the list runs out.
        if (_sprites.count(name)) continue;
        Get(name);
        return;
    }
}

}  // namespace engine
