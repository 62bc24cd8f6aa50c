/*
 * Walks a TrueType font held in memory and answers with a sentence about the first problem met, or
 * an empty string when there is none. Run drives it: the table directory is checked first, then
 * the presence of the seven tables the later steps look up without testing, then one step per
 * table. The order of the steps matters, because head, maxp and hhea leave behind the offset
 * format, glyph count and font height that the outline walk needs. Outlines are followed through
 * loca into glyf, with compound glyphs calling back into the same walk for their parts. A failing
 * step records its message through Fail and returns false, which stops the steps after it.
 */
#include "engine/render/TrueTypeCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// A stretch of the file: the offset counts from the start of the file, not from a parent table.
// Glyph also uses it for the bytes of one glyph inside 'glyf'.
struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Reads big-endian numbers at offsets that have been checked against the buffer.
class Bytes {
public:
    explicit Bytes(const std::vector<unsigned char>& data) : _data(data) {}

    std::size_t size() const { return _data.size(); }
    // Written without at + count, which could wrap around for large values. The first test keeps
    // the subtraction from going below zero. With 100 bytes, Has(96, 4) holds and Has(97, 4) does
    // not.
    bool Has(std::size_t at, std::size_t count) const {
        return at <= _data.size() && count <= _data.size() - at;
    }
    // Reads two bytes with no check of its own, so the caller must have covered both. The bytes 01
    // 02 give 258.
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>((_data[at] << 8) | _data[at + 1]);
    }
    // Reinterprets the same 16 bits as signed: FF FE gives -2.
    std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const {
        return (static_cast<std::uint32_t>(U16(at)) << 16) | U16(at + 2);
    }
    std::uint8_t U8(std::size_t at) const { return _data[at]; }
    // Compares exactly four bytes, so the tag handed in must have at least four characters, and
    // four bytes must exist at the offset.
    bool Tag(std::size_t at, std::string_view tag) const {
        return std::memcmp(&_data[at], tag.data(), 4) == 0;
    }

private:
    // A reference, not a copy: the font's buffer has to outlive this object and stay unchanged
    // while it reads.
    const std::vector<unsigned char>& _data;
};

// Where a glyph's points (and the origin, where its line segments keep their unused control
// point) lie once the reader has placed them, in font units.
struct Extent {
    // Starting at zero is what keeps the origin inside the box: a lone point at (100, 200) gives
    // 0..100 by 0..200, not an empty box at the point.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void Add(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

// Holds the state of one check. The numeric fields are filled in as the steps run, so a step may
// use only what an earlier one has set.
class Checker {
public:
    explicit Checker(const std::vector<unsigned char>& data) : _b(data) {}

    // Directory must come first: Find walks the records it has counted and bounds-checked.
    std::string Run() {
        if (!Directory()) return _problem;
        // Once this loop has passed, the steps below may dereference Find for these seven tags.
        // 'kern' and 'GPOS' are optional, so their steps test for themselves.
        for (const char* tag : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
            if (!Find(tag))
                return "it has no '" + std::string(tag) + "' table (TrueType outlines are needed)";
        // The chain stops at the first false. Hhea compares against the glyph count from Maxp, and
        // Loca uses the offset format from Head, that glyph count and the height from Hhea, so
        // these cannot be reordered freely.
        if (!Head() || !Maxp() || !Hhea() || !Cmap() || !Loca() || !Kern() || !Gpos())
            return _problem;
        return {};
    }

private:
    // Returns false whatever happens, so a step can report and leave in one statement. A message
    // already stored is kept, which leaves the earliest cause as the answer.
    bool Fail(std::string problem) {
        if (_problem.empty()) _problem = std::move(problem);
        return false;
    }

    std::optional<Table> Find(std::string_view tag) const {
        // The reader takes the first table of a tag, as here.
        for (std::size_t i = 0; i < _tableCount; ++i) {
            // The file header takes 12 bytes and each record 16: tag, checksum, offset, length.
            // Record 2 therefore starts at byte 44, with its offset at 52 and its length at 56.
            const std::size_t record = 12 + 16 * i;
            if (_b.Tag(record, tag)) return Table{_b.U32(record + 8), _b.U32(record + 12)};
        }
        return std::nullopt;
    }

    bool Directory() {
        if (!_b.Has(0, 12)) return Fail("it is shorter than a font's header");
        const std::uint32_t version = _b.U32(0);
        if (version != 0x00010000 && !_b.Tag(0, "true"))
            return Fail("it is not a TrueType font (collections and CFF outlines are not read)");
        // Stored before the records are known to fit. If they do not, Run leaves at once, before
        // Find could use the count.
        _tableCount = _b.U16(4);
        if (!_b.Has(12, 16 * _tableCount)) return Fail("its table directory is cut off");
        for (std::size_t i = 0; i < _tableCount; ++i) {
            const std::size_t record = 12 + 16 * i;
            // Done for every record, also for tables no later step looks at. From here on a range
            // inside a table's length is also inside the buffer, which is why several steps
            // compare with the length alone.
            if (!_b.Has(_b.U32(record + 8), _b.U32(record + 12)))
                return Fail("a table reaches past the end of the file");
        }
        return true;
    }

    bool Head() {
        const Table head = *Find("head");
        if (head.length < 54) return Fail("its 'head' table is too short");
        // Chooses how Glyph reads 'loca': 0 means two-byte entries holding half the offset, 1
        // means four-byte entries holding the offset itself.
        _longOffsets = _b.U16(head.offset + 50);
        if (_longOffsets > 1) return Fail("its 'head' table has an unknown offset format");
        return true;
    }

    bool Maxp() {
        const Table maxp = *Find("maxp");
        // Six bytes reach just past the glyph count, which sits at offset 4.
        if (maxp.length < 6) return Fail("its 'maxp' table is too short");
        _glyphCount = _b.U16(maxp.offset + 4);
        if (_glyphCount == 0) return Fail("it has no glyphs");
        return true;
    }

    bool Hhea() {
        const Table hhea = *Find("hhea");
        if (hhea.length < 36) return Fail("its 'hhea' table is too short");
        const int ascent = _b.S16(hhea.offset + 4);
        const int descent = _b.S16(hhea.offset + 6);
        // The descent is normally negative: 1900 and -500 give a height of 2400. Outline divides
        // by this height, so zero or less must not get through.
        if (ascent - descent <= 0) return Fail("its ascent is not above its descent");
        _unitsPerHeight = ascent - descent;
        const std::size_t metrics = _b.U16(hhea.offset + 34);
        if (metrics == 0) return Fail("it has no horizontal metrics");
        const Table hmtx = *Find("hmtx");
        // Glyphs past the long metrics take their side bearing from a short list after them.
        std::size_t needed = 4 * metrics;
        // A long metric takes four bytes (advance and bearing), a bearing alone two. With 3
        // metrics and 10 glyphs that is 12 + 14 = 26 bytes. The comparison also keeps the unsigned
        // subtraction from wrapping when there are more metrics than glyphs.
        if (_glyphCount > metrics) needed += 2 * (_glyphCount - metrics);
        if (hmtx.length < needed) return Fail("its 'hmtx' table is shorter than its glyphs need");
        return true;
    }

    // Takes the absolute offset of one character map and checks it by its format. Bounds are those
    // of the 'cmap' table, except for the glyph ids of format 4, which are measured against the
    // whole file.
    bool CmapSubtable(const Table& cmap, std::size_t at) {
        const std::size_t end = cmap.offset + cmap.length;
        // The same wrap-free test as Bytes::Has, with the end of the table in place of the end of
        // the file.
        auto has = [&](std::size_t from, std::size_t count) {
            return from <= end && count <= end - from;
        };
        if (!has(at, 4)) return Fail("a 'cmap' subtable is cut off");
        const std::uint16_t format = _b.U16(at);
        switch (format) {
            case 0:
                // Read up to the subtable's own length, not only its 256 glyph ids.
                if (!has(at, 6) || !has(at, std::max<std::size_t>(6, _b.U16(at + 2))))
                    return Fail("a format 0 'cmap' subtable is cut off");
                return true;
            case 2:
                return Fail("it maps characters with a format 2 'cmap', which is not read");
            case 4: {
                if (!has(at, 14)) return Fail("a format 4 'cmap' subtable is cut off");
                // The field holds twice the segment count, hence the halving.
                const std::size_t segments = _b.U16(at + 6) / 2;
                if (segments == 0) return Fail("a format 4 'cmap' subtable has no segments");
                // The reader's search trusts these three; they follow from the segment count.
                std::size_t power = 1;
                int log = 0;
                // Finds the largest power of two not above the segment count, and its logarithm.
                // For 5 segments that is 4 and 2, so the three header fields must read 8, 2 and 2.
                while (power * 2 <= segments) {
                    power *= 2;
                    ++log;
                }
                if (_b.U16(at + 8) != 2 * power || _b.U16(at + 10) != log ||
                    _b.U16(at + 12) != 2 * segments - 2 * power)
                    return Fail("a format 4 'cmap' subtable has a wrong search header");
                // Four arrays of two bytes per segment follow the header: end codes, two bytes of
                // padding, start codes, deltas, range offsets. With 5 segments the ends lie at 14,
                // the starts at 26 and the range offsets at 46, and the arrays finish at 56, which
                // is 8 * 5 + 2 bytes after the ends.
                const std::size_t ends = at + 14;
                const std::size_t starts = ends + 2 * segments + 2;
                const std::size_t rangeOffsets = starts + 4 * segments;
                if (!has(ends, 8 * segments + 2))
                    return Fail("a format 4 'cmap' subtable is cut off");
                for (std::size_t i = 0; i < segments; ++i) {
                    const std::size_t first = _b.U16(starts + 2 * i);
                    const std::size_t last = _b.U16(ends + 2 * i);
                    const std::size_t rangeOffset = _b.U16(rangeOffsets + 2 * i);
                    if (first > last)
                        return Fail("a format 4 'cmap' segment ends before it starts");
                    // A zero range offset means that the glyph id is worked out from the character
                    // and the delta, so there is no glyph id array to check.
                    if (rangeOffset == 0) continue;
                    // The glyph ids of the segment, read from the whole file.
                    const std::size_t from = rangeOffsets + 2 * i + rangeOffset;
                    // The range offset counts from its own place in the array, so that position is
                    // part of the sum. Both ends of a segment are included: characters 65 to 90
                    // need 2 * 25 + 2 = 52 bytes.
                    if (!_b.Has(from, 2 * (last - first) + 2))
                        return Fail("a format 4 'cmap' segment points past the end of the file");
                }
                return true;
            }
            case 6: {
                if (!has(at, 10)) return Fail("a format 6 'cmap' subtable is cut off");
                // The count at offset 8 is followed by one two-byte glyph id per character.
                if (!has(at + 10, 2 * std::size_t{_b.U16(at + 8)}))
                    return Fail("a format 6 'cmap' subtable is cut off");
                return true;
            }
            // The two formats share one layout, a 16-byte header and 12-byte groups, so one check
            // serves both.
            case 12:
            case 13: {
                if (!has(at, 16)) return Fail("a format 12 'cmap' subtable is cut off");
                const std::size_t groups = _b.U32(at + 12);
                // The count is a full 32-bit number, so it is held against the room left before it
                // is multiplied by 12; the product then cannot overflow.
                if (groups > (end - at) / 12 || !has(at + 16, 12 * groups))
                    return Fail("a format 12 'cmap' subtable is cut off");
                return true;
            }
            default:
                return Fail("it maps characters with a 'cmap' format the reader does not know");
        }
    }

    bool Cmap() {
        const Table cmap = *Find("cmap");
        if (cmap.length < 4) return Fail("its 'cmap' table is too short");
        const std::size_t count = _b.U16(cmap.offset + 2);
        // The table's header is 4 bytes and each record 8. Three records need 28 bytes.
        if (cmap.length < 4 + 8 * count) return Fail("its 'cmap' table is cut off");
        bool mapped = false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t record = cmap.offset + 4 + 8 * i;
            const std::uint16_t platform = _b.U16(record);
            const std::uint16_t encoding = _b.U16(record + 2);
            // The subtables the reader may pick: Unicode, and Microsoft's BMP and full sets.
            const bool read = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            // A map for another platform or encoding is passed over without a look, so damage in
            // it does not refuse the font.
            if (!read) continue;
            const std::size_t offset = _b.U32(record + 4);
            // The record's offset counts from the start of 'cmap', not of the file.
            if (offset >= cmap.length) return Fail("a 'cmap' subtable lies outside its table");
            if (!CmapSubtable(cmap, cmap.offset + offset)) return false;
            mapped = true;
        }
        if (!mapped) return Fail("it maps no Unicode characters");
        return true;
    }

    // Finds a glyph's bytes from two neighbouring 'loca' entries, its start and the start of the
    // next. It does not test the index: Loca checks the table's length before the first call, and
    // CompoundGlyph checks a part's number before asking for it.
    std::optional<Table> Glyph(std::size_t index) const {
        const Table loca = *Find("loca");
        const Table glyf = *Find("glyf");
        std::size_t from = 0, to = 0;
        if (_longOffsets) {
            from = _b.U32(loca.offset + 4 * index);
            to = _b.U32(loca.offset + 4 * index + 4);
        } else {
            // Short entries store half the offset, so an entry of 150 means byte 300 of 'glyf'.
            from = 2 * std::size_t{_b.U16(loca.offset + 2 * index)};
            to = 2 * std::size_t{_b.U16(loca.offset + 2 * index + 2)};
        }
        // Equal entries pass and give a length of zero, which Outline takes as an empty glyph.
        if (from > to || to > glyf.length) return std::nullopt;
        return Table{glyf.offset + from, to - from};
    }

    // Follows one plain outline in the order it is stored: the last point of each contour, the
    // instructions, the flags, the x coordinates, then the y coordinates. Needs at least one
    // contour and a whole 10-byte glyph header, both of which Outline sees to.
    bool SimpleGlyph(const Table& g, int contours, Extent& extent) {
        const std::size_t end = g.offset + g.length;
        const std::size_t endPoints = g.offset + 10;
        // The last two bytes are the instruction length, which is read below.
        if (endPoints + 2 * contours + 2 > end) return Fail("a glyph outline is cut off");
        // Starting at -1 lets the first contour end at point 0. Later ends must grow strictly, so
        // the last one gives the number of points: ends of 3 and 7 mean 8 points.
        int previous = -1;
        for (int c = 0; c < contours; ++c) {
            const int last = _b.U16(endPoints + 2 * c);
            if (last <= previous) return Fail("a glyph's contours do not follow each other");
            previous = last;
        }
        const std::size_t points = static_cast<std::size_t>(previous) + 1;
        std::size_t at = endPoints + 2 * contours;
        // This may land past the end of the glyph. The first test in the flag loop catches that,
        // and the loop runs at least once because there is at least one point.
        at += 2 + _b.U16(at);  // instructions
        std::vector<std::uint8_t> flags;
        flags.reserve(points);
        while (flags.size() < points) {
            if (at >= end) return Fail("a glyph's points are cut off");
            const std::uint8_t flag = _b.U8(at++);
            std::size_t repeat = 1;
            // Bit 8 says that a count follows, of further points with the same flag. A count of 3
            // gives four points in total.
            if (flag & 8) {
                if (at >= end) return Fail("a glyph's points are cut off");
                repeat += _b.U8(at++);
            }
            // Cuts a run that goes beyond the last point, so the list ends with exactly one flag
            // per point.
            repeat = std::min(repeat, points - flags.size());
            flags.insert(flags.end(), repeat, flag);
        }
        // A contour that is one control point makes the reader look at the point after it,
        // which for the last contour is past its buffer.
        int start = 0;
        for (int c = 0; c < contours; ++c) {
            const int last = _b.U16(endPoints + 2 * c);
            // Bit 1 marks a point on the curve; without it the point is a control point. The index
            // is in range because the ends grow strictly, so a contour's start is at most its last
            // point.
            if (last == start && !(flags[static_cast<std::size_t>(start)] & 1))
                return Fail("a glyph has a contour of one control point");
            start = last + 1;
        }
        // The coordinates, as the reader sums them (into 16 bits).
        std::vector<std::int16_t> xs(points), ys(points);
        // All x coordinates come before the first y, so the read position carries on from one pass
        // into the next.
        for (int axis = 0; axis < 2; ++axis) {
            const std::uint8_t shortBit = axis == 0 ? 2 : 4;
            const std::uint8_t sameBit = axis == 0 ? 16 : 32;
            std::int32_t value = 0;
            for (std::size_t p = 0; p < points; ++p) {
                // A one-byte step has its sign in the other bit: byte 40 means +40 with the bit
                // set and -40 without.
                if (flags[p] & shortBit) {
                    if (at + 1 > end) return Fail("a glyph's coordinates are cut off");
                    const int delta = _b.U8(at++);
                    value += (flags[p] & sameBit) ? delta : -delta;
                } else if (!(flags[p] & sameBit)) {
                    // Neither bit set means a signed two-byte step. When just the second is set,
                    // the coordinate repeats the previous one and takes no bytes.
                    if (at + 2 > end) return Fail("a glyph's coordinates are cut off");
                    value += _b.S16(at);
                    at += 2;
                }
                (axis == 0 ? xs : ys)[p] = static_cast<std::int16_t>(value);
            }
        }
        for (std::size_t p = 0; p < points; ++p) extent.Add(xs[p], ys[p]);
        return true;
    }

    bool CompoundGlyph(const Table& g, int depth, Extent& extent) {
        // The reader draws each part by reading that glyph in turn.
        if (depth > 8) return Fail("its compound glyphs nest too deep (or contain themselves)");
        const std::size_t end = g.offset + g.length;
        std::size_t at = g.offset + 10;
        while (true) {
            if (at + 4 > end) return Fail("a compound glyph is cut off");
            // Bits used below: 1 for two-byte offsets, 2 for offsets instead of point numbers, 8
            // for one scale, 64 for separate x and y scales, 128 for a full 2×2 matrix, 32 for
            // another part after this one.
            const std::uint16_t flags = _b.U16(at);
            const std::size_t part = _b.U16(at + 2);
            at += 4;
            if (!(flags & 2))
                return Fail("a compound glyph places a part by matching points, which is not read");
            // Starts as the identity. Entries 0 and 1 are what x contributes to the new x and y, 2
            // and 3 what y contributes, 4 and 5 the offset.
            double matrix[6] = {1, 0, 0, 1, 0, 0};
            if (flags & 1) {
                if (at + 4 > end) return Fail("a compound glyph is cut off");
                matrix[4] = _b.S16(at);
                matrix[5] = _b.S16(at + 2);
                at += 4;
            } else {
                if (at + 2 > end) return Fail("a compound glyph is cut off");
                // One-byte offsets are signed: F6 means -10, not 246.
                matrix[4] = static_cast<std::int8_t>(_b.U8(at));
                matrix[5] = static_cast<std::int8_t>(_b.U8(at + 1));
                at += 2;
            }
            // Scales are fixed-point numbers with 14 fraction bits: 16384 is 1.0 and 8192 is 0.5.
            auto scale = [&](std::size_t from) { return _b.S16(from) / 16384.0; };
            if (flags & 8) {
                if (at + 2 > end) return Fail("a compound glyph is cut off");
                matrix[0] = matrix[3] = scale(at);
                at += 2;
            } else if (flags & 64) {
                if (at + 4 > end) return Fail("a compound glyph is cut off");
                matrix[0] = scale(at);
                matrix[3] = scale(at + 2);
                at += 4;
            } else if (flags & 128) {
                if (at + 8 > end) return Fail("a compound glyph is cut off");
                for (int i = 0; i < 4; ++i) matrix[i] = scale(at + 2 * i);
                at += 8;
            }
            // Must come before Outline, since Glyph would otherwise index 'loca' with a number
            // beyond its entries.
            if (part >= _glyphCount)
                return Fail("a compound glyph uses a glyph the font does not have");
            Extent inner;
            if (!Outline(part, depth + 1, inner)) return false;
            // The reader places the part's points with this matrix into 16 bits; beyond them
            // the conversion is undefined.
            const double m = std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1]);
            const double n = std::sqrt(matrix[2] * matrix[2] + matrix[3] * matrix[3]);
            // The four corners of the part's box are enough: a linear map plus an offset takes its
            // extremes there. With a scale of 0.5, an offset of 100 and x = 200, m is 0.5 and px
            // is 0.5 * (100 + 100) = 100.
            for (const double x : {inner.minX, inner.maxX}) {
                for (const double y : {inner.minY, inner.maxY}) {
                    const double px = m * (matrix[0] * x + matrix[2] * y + matrix[4]);
                    const double py = n * (matrix[1] * x + matrix[3] * y + matrix[5]);
                    if (px < -32768 || px > 32767 || py < -32768 || py > 32767)
                        return Fail(
                            "a compound glyph places a part outside the font's coordinates");
                    // Conversion to an integer drops the fraction, and the same is done here. The
                    // placed corners go into this glyph's extent, so a compound that uses it in
                    // turn checks the result of both placements.
                    extent.Add(std::trunc(px), std::trunc(py));
                }
            }
            if (!(flags & 32)) return true;
        }
    }

    // Checks one glyph's header and hands its body on by the sign of the contour count: positive
    // for a plain outline, negative for a compound. CompoundGlyph calls back here for its parts,
    // with the depth raised by one.
    bool Outline(std::size_t index, int depth, Extent& extent) {
        const std::optional<Table> g = Glyph(index);
        if (!g) return Fail("a glyph lies outside the 'glyf' table");
        if (g->length == 0) return true;  // an empty glyph, such as the space
        if (g->length < 10) return Fail("a glyph's header is cut off");
        const int contours = _b.S16(g->offset);
        const double width = static_cast<double>(_b.S16(g->offset + 6)) - _b.S16(g->offset + 2);
        const double height = static_cast<double>(_b.S16(g->offset + 8)) - _b.S16(g->offset + 4);
        // With a height of 2400 units, a box 1200 units across comes to 20 pixels. The limit of
        // 512 is then reached at 30720 units.
        const double pixels = std::max(width, height) * 40.0 / _unitsPerHeight;
        if (width < 0 || height < 0 || pixels > TrueTypeCheck::LargestGlyphPixels)
            return Fail("a glyph's box is inverted or far larger than the font");
        if (contours > 0) return SimpleGlyph(*g, contours, extent);
        if (contours < 0) return CompoundGlyph(*g, depth, extent);
        return true;
    }

    bool Loca() {
        const Table loca = *Find("loca");
        const std::size_t entry = _longOffsets ? 4 : 2;
        // There is one entry more than glyphs, because a glyph's end is the next entry. Ten glyphs
        // with long offsets need 44 bytes.
        if (loca.length < entry * (_glyphCount + 1))
            return Fail("its 'loca' table is shorter than its glyphs need");
        for (std::size_t i = 0; i < _glyphCount; ++i) {
            // Started afresh for each glyph and dropped afterwards; the box matters to a compound
            // glyph that places parts, not to this loop.
            Extent extent;
            if (!Outline(i, 0, extent)) return false;
        }
        return true;
    }

    bool Kern() {
        const std::optional<Table> kern = Find("kern");
        if (!kern) return true;
        if (kern->length < 4) return Fail("its 'kern' table is too short");
        // No subtables: nothing more to check.
        if (_b.U16(kern->offset + 2) < 1) return true;
        // The table's 4-byte header plus the 14-byte header of the first subtable, which is the
        // one examined here.
        if (kern->length < 18) return Fail("its 'kern' table is too short");
        if (_b.U16(kern->offset + 8) != 1) return true;  // not a pair list: not read
        const std::size_t pairs = _b.U16(kern->offset + 10);
        // A pair takes six bytes, two glyph ids and a value, so 100 pairs need 618 bytes.
        if (kern->length < 18 + 6 * pairs) return Fail("its 'kern' pairs are cut off");
        return true;
    }

    // The pair-adjustment lookups, read from the whole file as the reader does.
    bool Coverage(std::size_t at, std::size_t& count) {
        // Sets count to one more than the highest coverage index the table can give, which tells
        // PairSubtable how many pair sets may be looked up.
        if (!_b.Has(at, 4)) return Fail("a 'GPOS' coverage table is cut off");
        const std::uint16_t format = _b.U16(at);
        const std::size_t n = _b.U16(at + 2);
        if (format == 1) {
            if (!_b.Has(at + 4, 2 * n)) return Fail("a 'GPOS' coverage table is cut off");
            count = n;
        } else if (format == 2) {
            if (!_b.Has(at + 4, 6 * n)) return Fail("a 'GPOS' coverage table is cut off");
            count = 0;
            for (std::size_t r = 0; r < n; ++r) {
                const std::size_t record = at + 4 + 6 * r;
                const std::size_t first = _b.U16(record);
                const std::size_t last = _b.U16(record + 2);
                if (last < first) return Fail("a 'GPOS' coverage range ends before it starts");
                // Ranges name their own first index, so the highest end counts, not the sum of the
                // sizes. Glyphs 10 to 14 starting at index 20 give 20 + 4 + 1 = 25.
                count = std::max<std::size_t>(count, _b.U16(record + 4) + (last - first) + 1);
            }
        } else {
            count = 0;  // the reader finds nothing in other formats
        }
        return true;
    }

    bool ClassDef(std::size_t at) {
        if (!_b.Has(at, 4)) return Fail("a 'GPOS' class table is cut off");
        const std::uint16_t format = _b.U16(at);
        if (format == 1) {
            // Format 1 has a 6-byte header and two bytes per glyph; format 2 below has a 4-byte
            // header and six bytes per range. Another format passes with nothing more read.
            if (!_b.Has(at, 6) || !_b.Has(at + 6, 2 * std::size_t{_b.U16(at + 4)}))
                return Fail("a 'GPOS' class table is cut off");
        } else if (format == 2) {
            if (!_b.Has(at + 4, 6 * std::size_t{_b.U16(at + 2)}))
                return Fail("a 'GPOS' class table is cut off");
        }
        return true;
    }

    bool PairSubtable(std::size_t table) {
        if (!_b.Has(table, 8)) return Fail("a 'GPOS' pair table is cut off");
        const std::uint16_t format = _b.U16(table);
        std::size_t covered = 0;
        if (!Coverage(table + _b.U16(table + 2), covered)) return false;
        // Value format 4 for the first glyph and 0 for the second means one advance change per
        // pair. The record sizes below rest on that: four bytes in a pair set, two in the class
        // matrix.
        if (_b.U16(table + 4) != 4 || _b.U16(table + 6) != 0) return true;  // not read
        if (format == 1) {
            if (!_b.Has(table, 10)) return Fail("a 'GPOS' pair table is cut off");
            // Every covered glyph's pair set, and its count, is read before the index is
            // checked against the set count; only sets within that count are searched.
            if (!_b.Has(table + 10, 2 * covered)) return Fail("a 'GPOS' pair table is cut off");
            const std::size_t sets = _b.U16(table + 8);
            for (std::size_t i = 0; i < covered; ++i) {
                const std::size_t set = table + _b.U16(table + 10 + 2 * i);
                if (!_b.Has(set, 2)) return Fail("a 'GPOS' pair set is cut off");
                if (i < sets && !_b.Has(set + 2, 4 * std::size_t{_b.U16(set)}))
                    return Fail("a 'GPOS' pair set is cut off");
            }
        } else if (format == 2) {
            if (!_b.Has(table, 16)) return Fail("a 'GPOS' class pair table is cut off");
            if (!ClassDef(table + _b.U16(table + 8)) || !ClassDef(table + _b.U16(table + 10)))
                return false;
            // One value for each pairing of a first and a second class: 30 by 40 classes make 1200
            // values, or 2400 bytes. The cast widens the product beyond int.
            const std::size_t records = std::size_t{_b.U16(table + 12)} * _b.U16(table + 14);
            if (!_b.Has(table + 16, 2 * records))
                return Fail("a 'GPOS' class pair table is cut off");
        }
        return true;
    }

    bool Gpos() {
        const std::optional<Table> gpos = Find("GPOS");
        if (!gpos) return true;
        if (!_b.Has(gpos->offset, 10)) return Fail("its 'GPOS' table is too short");
        if (_b.U16(gpos->offset) != 1 || _b.U16(gpos->offset + 2) != 0) return true;  // not read
        // The list's offset counts from the start of 'GPOS'. Below, lookups count from the list,
        // and subtables from their lookup.
        const std::size_t list = gpos->offset + _b.U16(gpos->offset + 8);
        if (!_b.Has(list, 2)) return Fail("its 'GPOS' lookup list is cut off");
        const std::size_t lookups = _b.U16(list);
        if (!_b.Has(list + 2, 2 * lookups)) return Fail("its 'GPOS' lookup list is cut off");
        for (std::size_t i = 0; i < lookups; ++i) {
            const std::size_t lookup = list + _b.U16(list + 2 + 2 * i);
            if (!_b.Has(lookup, 6)) return Fail("a 'GPOS' lookup is cut off");
            // Type 2 is pair adjustment; lookups of another type are skipped unread.
            if (_b.U16(lookup) != 2) continue;
            const std::size_t subtables = _b.U16(lookup + 4);
            if (!_b.Has(lookup + 6, 2 * subtables)) return Fail("a 'GPOS' lookup is cut off");
            for (std::size_t s = 0; s < subtables; ++s)
                if (!PairSubtable(lookup + _b.U16(lookup + 6 + 2 * s))) return false;
        }
        return true;
    }

    Bytes _b;
    std::string _problem;
    std::size_t _tableCount = 0;
    std::size_t _glyphCount = 0;
    int _longOffsets = 0;
    // Starts at 1, so it is a valid divisor even before Hhea sets it.
    int _unitsPerHeight = 1;
};

}  // namespace

std::string TrueTypeCheck::Problem(const std::vector<unsigned char>& data) {
    return Checker(data).Run();
}

}  // namespace engine
