#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Glyphs of one or more TrueType faces, rendered on demand as signed distance fields into
// one shared greyscale page, so that text of any size stays sharp and outlines come from
// the same pixels. The page lives in memory; the renderer uploads it when it changes.
class FontAtlas {
public:
    static constexpr int PageSize = 1024;
    static constexpr float BasePixels = 40.0f;  // the size glyphs are rendered at
    static constexpr int Padding = 5;           // distance-field reach around each glyph
    static constexpr float EdgeValue = 128.0f;  // the field's value on the outline
    static constexpr float DistanceScale = EdgeValue / Padding;  // field steps per pixel

    struct Glyph {
        // Where the glyph's quad sits relative to the pen on the baseline, in base pixels,
        // y up; and its place on the page in 0..1.
        float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
        float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
        float Advance = 0;
        bool Empty = true;  // a space: advance only
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Adds a face from the first file of the list that reads as a font; returns its index,
    // or -1 after one error line naming every place tried.
    int AddFace(const std::vector<std::filesystem::path>& candidates);
    // Adds a face from the bytes of a font file; -1 (and `problem` says why) when the bytes
    // are not a TrueType font whose tables the glyph reader can read inside the buffer.
    int AddFace(std::vector<unsigned char> bytes, const std::string& source,
                std::string* problem = nullptr);
    int faceCount() const;

    // A glyph of a face (the face's replacement glyph for characters it lacks).
    const Glyph& GetGlyph(int face, char32_t codepoint);
    float Kerning(int face, char32_t left, char32_t right) const;
    // Vertical metrics in base pixels: ascent above the baseline, descent below (negative).
    float Ascent(int face) const;
    float Descent(int face) const;
    float LineGap(int face) const;

    const std::vector<std::uint8_t>& page() const { return _page; }
    // Set when glyphs were added since the last ClearDirty.
    bool dirty() const { return _dirty; }
    void ClearDirty() { _dirty = false; }
    // Counts how often the page filled up and was started afresh.
    int generation() const { return _generation; }

private:
    struct Face;
    bool Place(int width, int height, int& x, int& y);
    void Reset();

    std::vector<std::unique_ptr<Face>> _faces;
    std::map<std::pair<int, char32_t>, Glyph> _glyphs;
    std::vector<std::uint8_t> _page;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    bool _dirty = false;
    int _generation = 0;
};

}  // namespace engine
