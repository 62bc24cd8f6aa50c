/*
 * Decodes UTF-8 and lays text out as positioned glyph quads. Build works in two passes: the first
 * measures code points and cuts the text into spans, one per line; the second walks the spans,
 * places their glyphs from x = 0 and shifts the finished line to its alignment. Vertical placement
 * needs the number of lines, so it is settled between the passes. Both passes take advances and
 * kerning from the same atlas at the same scale, so wrapping and drawing agree.
 */
#include "engine/render/TextLayout.h"

namespace engine {

std::u32string TextLayout::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow; -1 marks a byte that cannot start a
        // sequence, such as a stray continuation byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F leaves 2;
        // the loop makes that 0x82, then 0x20AC, the euro sign.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips just the lead byte, so the byte that broke the sequence is read afresh: C3 41
            // gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TextLayout TextLayout::Build(FontAtlas& atlas, int face, std::u32string_view text, float size,
                             Vector2 area, Horizontal horizontal, Vertical vertical) {
    TextLayout layout;
    // An unknown face or a size of zero or less gives a layout with no lines and a line height of
    // 0.
    if (face < 0 || face >= atlas.faceCount() || size <= 0.0f) return layout;
    const float scale = size / FontAtlas::BasePixels;
    const float ascent = atlas.Ascent(face) * scale;
    const float descent = atlas.Descent(face) * scale;
    layout._lineHeight = (atlas.Ascent(face) - atlas.Descent(face) + atlas.LineGap(face)) * scale;

    // Break into lines of code points first; measure with kerning as we go.
    struct Span {
        std::size_t Begin, End;
    };
    std::vector<Span> spans;
    auto advance = [&](char32_t c, char32_t previous) {
        float a = atlas.GetGlyph(face, c).Advance * scale;
        if (previous) a += atlas.Kerning(face, previous, c) * scale;
        return a;
    };
    std::size_t lineStart = 0;
    // The test includes the end of the text so that empty text still gives one empty line, and a
    // final line break adds an empty last line. The spans are therefore never empty when their
    // count less one is taken below.
    while (lineStart <= text.size()) {
        std::size_t paragraphEnd = text.find(U'\n', lineStart);
        if (paragraphEnd == std::u32string_view::npos) paragraphEnd = text.size();
        // Greedy wrapping inside the paragraph.
        std::size_t begin = lineStart;
        while (true) {
            float width = 0;
            std::size_t lastBreak = std::u32string_view::npos;
            std::size_t i = begin;
            char32_t previous = 0;
            for (; i < paragraphEnd; ++i) {
                if (text[i] == U' ') lastBreak = i;
                float w = advance(text[i], previous);
                // Breaks before a character that would overflow, provided a space was seen after
                // the line's start. With an area 50 wide and unkerned glyphs of 10, "one two"
                // overflows at 'w' (60), so the span ends at the space, index 3, and the next
                // begins at 4. Spaces themselves may hang over the edge.
                if (width + w > area.x && i > begin && text[i] != U' ' &&
                    lastBreak != std::u32string_view::npos && lastBreak > begin)
                    break;
                width += w;
                previous = text[i];
            }
            if (i >= paragraphEnd) {
                spans.push_back({begin, paragraphEnd});
                break;
            }
            spans.push_back({begin, lastBreak});
            begin = lastBreak + 1;
        }
        lineStart = paragraphEnd + 1;
        if (paragraphEnd == text.size()) break;
    }

    // Runs from the first line's ascent to the last line's descent, without a gap after it. With
    // ascent 8, descent -2 and gap 1, two lines take 11 + 10 = 21; in an area 41 high, Middle puts
    // the top at 31, leaving 10 above and below.
    const float blockHeight =
        layout._lineHeight * static_cast<float>(spans.size() - 1) + (ascent - descent);
    float top = area.y;
    if (vertical == Vertical::Middle) top = (area.y + blockHeight) * 0.5f;
    if (vertical == Vertical::Lower) top = blockHeight;

    for (std::size_t n = 0; n < spans.size(); ++n) {
        Line line;
        line.FirstQuad = layout._quads.size();
        line.Baseline = top - ascent - layout._lineHeight * static_cast<float>(n);
        // Trailing spaces do not count towards alignment.
        std::size_t end = spans[n].End;
        while (end > spans[n].Begin && text[end - 1] == U' ') --end;
        float pen = 0;
        char32_t previous = 0;
        std::vector<Quad> quads;
        for (std::size_t i = spans[n].Begin; i < end; ++i) {
            if (previous) pen += atlas.Kerning(face, previous, text[i]) * scale;
            FontAtlas::Glyph g = atlas.GetGlyph(face, text[i]);
            // A glyph with nothing to draw still moves the pen but adds no quad, so quad indices
            // do not match character indices.
            if (!g.Empty)
                quads.push_back({{pen + g.X0 * scale, line.Baseline + g.Y0 * scale},
                                 {pen + g.X1 * scale, line.Baseline + g.Y1 * scale},
                                 {g.U0, g.V1},
                                 {g.U1, g.V0}});
            pen += g.Advance * scale;
            previous = text[i];
        }
        line.Width = pen;
        // The shift waits until the line's full width is known. It turns negative for a line wider
        // than the area: 60 in 50 gives -5 when centred, overhanging both sides equally.
        float offset = 0;
        if (horizontal == Horizontal::Center) offset = (area.x - pen) * 0.5f;
        if (horizontal == Horizontal::Right) offset = area.x - pen;
        for (Quad& q : quads) {
            q.Min.x += offset;
            q.Max.x += offset;
        }
        line.QuadCount = quads.size();
        layout._quads.insert(layout._quads.end(), quads.begin(), quads.end());
        layout._lines.push_back(line);
    }
    return layout;
}

}  // namespace engine
