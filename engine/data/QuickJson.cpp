/*
 * Builds a Json tree by recursive descent, in a single forward pass over the text. QuickParseJson
 * makes one QuickReader; Read hands over to Value, which chooses a reader by the first character,
 * and Object and Array call Value again for what they hold. All of them share the cursor _p, and
 * on success each leaves it just past what it consumed. A false travels straight up and becomes
 * nullopt, with cursor, depth and gathered members left as they stood, so a reader serves one text
 * only.
 */
#include "engine/data/QuickJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/HexDigit.h"

namespace engine {

namespace {

class QuickReader {
public:
    // The reader keeps pointers into `text`, which must outlive it. There is one member list more
    // than maxDepth because _depth is raised before it is used as an index: the outermost
    // container uses slot 1, the deepest allowed one slot maxDepth.
    QuickReader(std::string_view text, int maxDepth)
        : _p(text.data()),
          _end(text.data() + text.size()),
          _maxDepth(maxDepth),
          _members(static_cast<std::size_t>(maxDepth) + 1) {}

    bool Read(Json& out) {
        // A byte order mark is skipped, as the library does; anything else starting like one
        // is the library's to report.
        if (_p != _end && Byte(*_p) == 0xEF) {
            // The length test comes first, so the second and third bytes are read only when they
            // exist.
            if (_end - _p < 3 || Byte(_p[1]) != 0xBB || Byte(_p[2]) != 0xBF) return false;
            _p += 3;
        }
        SkipSpace();
        if (!Value(out)) return false;
        SkipSpace();
        // Anything but white space after the root value makes the whole text fail, so "1 2" gives
        // no tree.
        return _p == _end;
    }

private:
    using Members = std::vector<std::pair<std::string, Json>>;

    static unsigned Byte(char c) { return static_cast<unsigned char>(c); }
    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    void SkipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }

    // Only the letters of `word` are compared. In "truex" the word matches, and the caller then
    // fails on the "x", which is neither a separator nor the end.
    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(_end - _p) < word.size() ||
            std::string_view(_p, word.size()) != word)
            return false;
        _p += word.size();
        return true;
    }

    bool Value(Json& out) {
        // The readers below look at *_p without testing for the end themselves; this test is what
        // lets them.
        if (_p == _end) return false;
        switch (*_p) {
            case '{':
                return Object(out);
            case '[':
                return Array(out);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                if (!Literal("true")) return false;
                out = true;
                return true;
            case 'f':
                if (!Literal("false")) return false;
                out = false;
                return true;
            case 'n':
                if (!Literal("null")) return false;
                out = nullptr;
                return true;
            default:
                // Any other character lands here, including a stray "]" or "}", and Number refuses
                // whatever is not a minus or a digit. That is also how the trailing comma in
                // "[1,]" is caught.
                return Number(out);
        }
    }

    // Called with the cursor on the opening brace. Objects and arrays count towards the same
    // depth, so with maxDepth 2 the text [{"a":1}] passes and [{"a":[]}] does not.
    bool Object(Json& out) {
        if (++_depth > _maxDepth) return false;
        ++_p;
        // One list per level, reused: members are gathered here and moved into the object
        // once their count is known, because the object's own list copies every value it
        // holds each time it grows (its keys are const, so its elements cannot be moved).
        Members& members = _members[static_cast<std::size_t>(_depth)];
        members.clear();
        SkipSpace();
        if (_p != _end && *_p == '}') {
            ++_p;
        } else {
            while (true) {
                // This runs again after each comma, so a comma followed by the closing brace fails
                // here.
                if (_p == _end || *_p != '"') return false;
                std::string key;
                if (!String(key)) return false;
                SkipSpace();
                if (_p == _end || *_p != ':') return false;
                ++_p;
                SkipSpace();
                Json value;
                if (!Value(value)) return false;
                // A linear search keeps text order without a second index: for {"a":1,"b":2,"a":3}
                // the third member finds "a" in place 0 and overwrites its value, giving a=3, b=2.
                // The cost grows with the square of the member count.
                bool repeated = false;
                for (auto& member : members)
                    if (member.first == key) {
                        member.second = std::move(value);
                        repeated = true;
                        break;
                    }
                if (!repeated) members.emplace_back(std::move(key), std::move(value));
                SkipSpace();
                if (_p == _end) return false;
                if (*_p == '}') {
                    ++_p;
                    break;
                }
                if (*_p != ',') return false;
                ++_p;
                SkipSpace();
            }
        }
        Json object = Json::object();
        // Appending to the underlying list skips the map's own search for an equal key. That is
        // sound only because the loop above has already merged repeated keys.
        auto& list = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
        list.reserve(members.size());
        for (auto& member : members)
            list.emplace_back(std::move(member.first), std::move(member.second));
        // Destroys the moved-from pairs but keeps the list's capacity for the next object at this
        // level.
        members.clear();
        out = std::move(object);
        // Only the successful path lowers the depth again; after a failure nothing more is read.
        --_depth;
        return true;
    }

    bool Array(Json& out) {
        if (++_depth > _maxDepth) return false;
        ++_p;
        Json::array_t items;
        SkipSpace();
        if (_p != _end && *_p == ']') {
            ++_p;
        } else {
            while (true) {
                // The element is made in place and filled through a reference. The reference stays
                // valid during the call because nested arrays gather into their own `items`.
                items.emplace_back();
                if (!Value(items.back())) return false;
                SkipSpace();
                if (_p == _end) return false;
                if (*_p == ']') {
                    ++_p;
                    break;
                }
                if (*_p != ',') return false;
                ++_p;
                SkipSpace();
            }
        }
        out = Json(std::move(items));
        --_depth;
        return true;
    }

    // Reads exactly four hex digits, in either case if HexDigitValue takes both, and moves past
    // them; "00e9" gives 0xE9.
    bool Hex4(unsigned& value) {
        if (_end - _p < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigitValue(*_p++);
            if (digit < 0) return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    // Encodes a code point as one to four UTF-8 bytes. 0xE9 takes the two-byte branch: 0xC0 | 3 is
    // C3 and 0x80 | 0x29 is A9. It does not check for surrogates or values above 0x10FFFF; Escape
    // passes neither.
    static void PutCodepoint(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp <= 0x7FF) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp <= 0xFFFF) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // Called with the cursor just past the backslash.
    bool Escape(std::string& out) {
        if (_p == _end) return false;
        const char c = *_p++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out.push_back(c);
                return true;
            case 'b':
                out.push_back('\b');
                return true;
            case 'f':
                out.push_back('\f');
                return true;
            case 'n':
                out.push_back('\n');
                return true;
            case 'r':
                out.push_back('\r');
                return true;
            case 't':
                out.push_back('\t');
                return true;
            case 'u': {
                unsigned first;
                if (!Hex4(first)) return false;
                if (first >= 0xDC00 && first <= 0xDFFF) return false;  // a lone low half
                if (first >= 0xD800 && first <= 0xDBFF) {
                    unsigned second;
                    if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return false;
                    _p += 2;
                    if (!Hex4(second) || second < 0xDC00 || second > 0xDFFF) return false;
                    PutCodepoint(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                } else {
                    PutCodepoint(out, first);
                }
                return true;
            }
            default:
                return false;
        }
    }

    // One UTF-8 sequence of two to four bytes, checked as the library checks it.
    bool Utf8(std::string& out) {
        const unsigned lead = Byte(*_p);
        // These bounds apply to the second byte only; some lead bytes narrow them below.
        unsigned lo = 0x80, hi = 0xBF;
        int follow;
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            // After E0 a second byte under A0 would encode a value below 0x800, which belongs in
            // two bytes; F0 has the same rule with 90. ED stops at 9F to keep out the surrogates
            // from D800, and F4 at 8F to stay within 10FFFF.
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The lead byte counts too, so follow + 1 bytes must remain before any is looked at.
        if (_end - _p <= follow) return false;
        for (int i = 1; i <= follow; ++i) {
            const unsigned b = Byte(_p[i]);
            if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return false;
        }
        out.append(_p, static_cast<std::size_t>(follow) + 1);
        _p += follow + 1;
        return true;
    }

    // Appends the decoded text to `out`, so callers pass an empty string. Plain ASCII is copied in
    // whole runs; the loop stops only where a character needs a decision.
    bool String(std::string& out) {
        ++_p;  // the opening quote
        while (true) {
            const char* run = _p;
            while (_p != _end && Byte(*_p) >= 0x20 && Byte(*_p) < 0x80 && *_p != '"' && *_p != '\\')
                ++_p;
            out.append(run, static_cast<std::size_t>(_p - run));
            if (_p == _end) return false;
            if (*_p == '"') {
                ++_p;
                return true;
            }
            if (*_p == '\\') {
                ++_p;
                if (!Escape(out)) return false;
            } else if (Byte(*_p) < 0x20) {
                return false;  // a control character must be escaped
            } else if (!Utf8(out)) {
                return false;
            }
        }
    }

    // Whole numbers become unsigned (or, with a minus, signed) integers when they fit, as
    // with the library; everything else is a double, converted exactly (correctly rounded,
    // like strtod). A double out of range is left to the library (which refuses too large a
    // number and keeps too small a one as its nearest value).
    bool Number(Json& out) {
        // The grammar is checked by hand first, since from_chars alone would accept forms JSON
        // forbids, such as "1." or "01". After a leading zero the reading stops, and the "1" left
        // over from "01" fails in the caller.
        const char* start = _p;
        const bool negative = *_p == '-';
        if (negative) ++_p;
        if (_p == _end) return false;
        if (*_p == '0') {
            ++_p;
        } else if (*_p >= '1' && *_p <= '9') {
            while (_p != _end && Digit(*_p)) ++_p;
        } else {
            return false;
        }
        bool whole = true;
        if (_p != _end && *_p == '.') {
            ++_p;
            if (_p == _end || !Digit(*_p)) return false;
            while (_p != _end && Digit(*_p)) ++_p;
            whole = false;
        }
        if (_p != _end && (*_p == 'e' || *_p == 'E')) {
            ++_p;
            if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
            if (_p == _end || !Digit(*_p)) return false;
            while (_p != _end && Digit(*_p)) ++_p;
            whole = false;
        }
        if (whole) {
            std::uint64_t value = 0;
            bool fits = true;
            for (const char* d = start + (negative ? 1 : 0); d != _p; ++d) {
                const auto digit = static_cast<std::uint64_t>(*d - '0');
                // Tests before multiplying, so `value` never wraps. With value 1844674407370955161
                // a digit 5 still fits and gives 18446744073709551615; a digit 6 does not, and the
                // number goes on to the double conversion.
                if (value > (UINT64_MAX - digit) / 10) {
                    fits = false;
                    break;
                }
                value = value * 10 + digit;
            }
            constexpr std::uint64_t MostNegative = std::uint64_t{1} << 63;
            if (fits && !negative) {
                out = static_cast<Json::number_unsigned_t>(value);
                return true;
            }
            if (fits && value <= MostNegative) {
                // The lowest int64 gets its own case because its magnitude, 2^63, has no positive
                // int64 to negate. One step further, -9223372036854775809, becomes a double.
                out = value == MostNegative ? INT64_MIN : -static_cast<std::int64_t>(value);
                return true;
            }
        }
        double value = 0;
        const auto [end, error] = std::from_chars(start, _p, value);
        // Requiring `end` to meet the cursor makes sure the conversion used every character the
        // grammar check accepted.
        if (error != std::errc() || end != _p || !std::isfinite(value)) return false;
        out = value;
        return true;
    }

    const char* _p;
    const char* _end;
    int _maxDepth;
    int _depth = 0;
    // Never resized after construction, so the reference Object holds to its own list survives the
    // nested objects read meanwhile.
    std::vector<Members> _members;
};

}  // namespace

std::optional<Json> QuickParseJson(std::string_view text, int maxDepth) {
    Json root;
    QuickReader reader(text, maxDepth);
    // A failed read may leave `root` partly built; it is dropped here and never reaches the
    // caller.
    if (!reader.Read(root)) return std::nullopt;
    return root;
}

}  // namespace engine
