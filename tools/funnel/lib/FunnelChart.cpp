/*
 * Draws the funnel rows as one bitmap of fixed width whose height grows with the number of rows.
 * DrawFunnel first runs over the rows for the totals and the largest values, which set the scale
 * of the bars, and then paints the title, the header and one line per level. Painting goes through
 * Canvas, which owns the bitmap until Take hands it over. Later fills cover earlier ones, so
 * backgrounds must be drawn before bars and text.
 */
#include "tools/funnel/lib/FunnelChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>

#include "tools/funnel/lib/ChartText.h"

namespace Tools {

namespace {

// Ink marks values that count and Faint marks zeros, dashes and labels. Won and the two ad colours
// serve both the header and the rows, so changing one here keeps the key true.
constexpr Rgb Background{250, 250, 252};
constexpr Rgb Stripe{240, 241, 247};
constexpr Rgb Ink{35, 38, 60};
constexpr Rgb Faint{120, 125, 150};
constexpr Rgb Rule{210, 213, 226};
constexpr Rgb StartsBar{205, 210, 228};
constexpr Rgb Won{60, 180, 110};
constexpr Rgb Lost{230, 80, 90};
constexpr Rgb TimeBar{120, 150, 220};
constexpr Rgb InterInk{150, 90, 200};
constexpr Rgb RewardedInk{220, 130, 30};

// Keeps the bitmap together with the drawing calls and their default text scale of 2, which must
// be the same for drawing and measuring or right-aligned text would miss its column.
class Canvas {
public:
    Canvas(int width, int height) {
        _image.Width = width;
        _image.Height = height;
        // Four bytes a pixel, sized before the first Fill, because FillRect writes straight into
        // Pixels and clips by Width and Height alone.
        _image.Pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
        Fill(0, 0, width, height, Background);
    }
    void Fill(int x, int y, int w, int h, Rgb c) { FillRect(_image, x, y, w, h, c); }
    void Text(int x, int y, const std::string& text, Rgb c, int scale = 2) {
        DrawText(_image, x, y, text, c, scale);
    }
    static int TextWidth(const std::string& text, int scale = 2) {
        // The qualification is needed: a plain TextWidth would find this member and call itself
        // without end.
        return Tools::TextWidth(text, scale);
    }
    // Moves the bitmap out, so it has to be the last call on a canvas.
    engine::Bitmap Take() { return std::move(_image); }

private:
    engine::Bitmap _image;
};

}  // namespace

engine::Bitmap DrawFunnel(const std::vector<FunnelRow>& rows, const std::string& title) {
    // Columns, left to right: the level, its funnel bar (starts, the won and lost parts), the
    // counts, the median time as a bar and a number, the advertisements shown and per start.
    constexpr int Left = 24, RowHeight = 30, Top = 118;
    constexpr int LabelWidth = 130, FunnelWidth = 360, CountWidth = 84, TimeBarWidth = 110;
    constexpr int TimeWidth = TimeBarWidth + 70, AdWidth = 206;
    // Each ad column: the count, then the count per start (pacing compares levels that
    // different numbers of players reached).
    constexpr int AdCountEnd = 136;
    // Each column starts from the one before it, so widening one shifts the rest. FunnelX is 24 +
    // 130 = 154 and CountsX is 154 + 360 + 10 = 524.
    constexpr int FunnelX = Left + LabelWidth, CountsX = FunnelX + FunnelWidth + 10;
    // TimeX is 524 + 336 + 24 = 884 and AdsX is 884 + 180 - 30 = 1034, which makes the picture
    // 1034 + 412 + 24 = 1470 pixels wide.
    constexpr int TimeX = CountsX + 4 * CountWidth + 24, AdsX = TimeX + TimeWidth - 30;
    constexpr int Width = AdsX + 2 * AdWidth + Left;
    // At least one line of height is kept, so the message for an empty funnel has room: 118 + 30 +
    // 40 = 188 pixels.
    const int height = Top + std::max<int>(1, static_cast<int>(rows.size())) * RowHeight + 40;
    Canvas canvas(Width, height);

    // The maxima start at 1 and not 0 because they divide the bar lengths below; a funnel without
    // plays would otherwise divide by zero.
    int most = 1, starts = 0, wins = 0, fails = 0, inters = 0, rewarded = 0;
    double longest = 1;
    for (const FunnelRow& r : rows) {
        // A log can hold more ends than starts, for example a fail reported before any start, so
        // the scale takes whichever is larger.
        most = std::max({most, r.Starts, r.Completions + r.Fails});
        longest = std::max(longest, r.MedianSeconds);
        starts += r.Starts;
        wins += r.Completions;
        fails += r.Fails;
        inters += r.Interstitials;
        rewarded += r.Rewarded;
    }
    canvas.Text(Left, 16, title, Ink, 3);
    canvas.Text(
        Left, 50,
        fmt::format("{} starts, {} won, {} lost; {} interstitials and {} rewarded ads shown",
                    starts, wins, fails, inters, rewarded),
        Faint);
    // A number right-aligned in its column.
    auto right = [&](int columnEnd, int y, const std::string& text, Rgb c) {
        // Columns are given by their right end, and the text's width is subtracted to find where
        // it begins.
        canvas.Text(columnEnd - Canvas::TextWidth(text), y, text, c);
    };
    const int header = Top - 30;
    // The bar's key: a swatch and its word each.
    int key = FunnelX;
    for (const auto& [swatch, word] :
         {std::pair{StartsBar, "starts"}, std::pair{Won, "won"}, std::pair{Lost, "lost"}}) {
        canvas.Fill(key, header + 1, 14, 14, swatch);
        canvas.Text(key + 20, header, word, Faint);
        // The next swatch is placed by the measured width of this word: 20 pixels to the word,
        // then the word, then a gap of 18.
        key += 20 + Canvas::TextWidth(word) + 18;
    }
    const char* counts[] = {"starts", "won", "lost", "win %"};
    for (int c = 0; c < 4; ++c) right(CountsX + (c + 1) * CountWidth, header, counts[c], Faint);
    canvas.Text(TimeX, header, "median time", Faint);
    for (const auto& [column, word, ink] :
         {std::tuple{0, "inters", InterInk}, std::tuple{1, "rewarded", RewardedInk}}) {
        right(AdsX + column * AdWidth + AdCountEnd, header, word, ink);
        right(AdsX + (column + 1) * AdWidth, header, "/start", Faint);
    }
    canvas.Fill(Left, Top - 6, Width - 2 * Left, 2, Rule);

    int y = Top;
    for (std::size_t i = 0; i < rows.size(); ++i, y += RowHeight) {
        const FunnelRow& r = rows[i];
        // Every second line gets a stripe, drawn first because it would paint over the bars and
        // text.
        if (i % 2) canvas.Fill(Left, y, Width - 2 * Left, RowHeight, Stripe);
        const int text = y + 8;
        canvas.Text(Left + 4, text, r.Level, Ink);
        // Multiplies before dividing, as this is integer arithmetic: 3 of 4 gives 1080 / 4 = 270
        // pixels, while 3 / 4 first would give 0.
        auto span = [&](int count) { return count * FunnelWidth / most; };
        // The pale bar spans the whole line's count and the won and lost parts lie on it. With 10
        // starts, 6 won and 2 lost at most = 10, it is 360 wide, with 216 green and 72 red; the 72
        // left pale are plays without an end.
        canvas.Fill(FunnelX, y + 5, span(std::max(r.Starts, r.Completions + r.Fails)),
                    RowHeight - 10, StartsBar);
        canvas.Fill(FunnelX, y + 9, span(r.Completions), RowHeight - 18, Won);
        // Red begins where green ends. Both lengths round down, so together they never pass the
        // pale bar.
        canvas.Fill(FunnelX + span(r.Completions), y + 9, span(r.Fails), RowHeight - 18, Lost);
        const int decided = r.Completions + r.Fails;
        // The rate is taken over finished plays and not starts: 2 won and 1 lost show 67, however
        // many were left open.
        const std::string rate =
            decided ? fmt::format("{:.0f}", 100.0 * r.Completions / decided) : std::string("-");
        const std::string values[] = {std::to_string(r.Starts), std::to_string(r.Completions),
                                      std::to_string(r.Fails), rate};
        // Zeros stay faint, so the levels that lose players or show ads stand out.
        const Rgb valueInk[] = {r.Starts ? Ink : Faint, r.Completions ? Ink : Faint,
                                r.Fails ? Lost : Faint, decided ? Ink : Faint};
        for (int c = 0; c < 4; ++c)
            right(CountsX + (c + 1) * CountWidth, text, values[c], valueInk[c]);
        if (decided) {
            const int bar = static_cast<int>(r.MedianSeconds / longest * TimeBarWidth);
            // A median of 20 with a longest of 40 gives 55 of the 110 pixels. The minimum of 1
            // keeps a bar visible for a finished level whose median is tiny or 0.
            canvas.Fill(TimeX, y + 9, std::max(1, bar), RowHeight - 18, TimeBar);
            canvas.Text(TimeX + TimeBarWidth + 10, text, fmt::format("{:.0f} s", r.MedianSeconds),
                        Ink);
        } else {
            canvas.Text(TimeX, text, "-", Faint);
        }
        const std::pair<int, Rgb> ads[] = {{r.Interstitials, InterInk}, {r.Rewarded, RewardedInk}};
        for (int column = 0; column < 2; ++column) {
            const auto& [count, ink] = ads[column];
            right(AdsX + column * AdWidth + AdCountEnd, text, std::to_string(count),
                  count ? ink : Faint);
            // With no starts there is nothing to divide by, so a dash is shown, as in
            // FormatFunnel.
            right(AdsX + (column + 1) * AdWidth, text,
                  r.Starts ? fmt::format("{:.2f}", static_cast<double>(count) / r.Starts) : "-",
                  Faint);
        }
    }
    if (rows.empty()) canvas.Text(Left, Top + 8, "no level was played", Faint);
    return canvas.Take();
}

}  // namespace Tools
