/*
 * Checks the logging functions: levels, formatting, masking, the quiet switch and use from several
 * threads. LogCapture objects record the lines logged while they live, and gtest's stderr capture
 * shows what reaches the terminal, so the two outputs can be compared. Masker and quiet flag are
 * shared by the whole process, so the fixture puts both back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/LogCapture.h"

namespace engine {
namespace {

class DebugTest : public ::testing::Test {
protected:
    // Runs even when a test's checks fail, so a masker or quiet mode can't carry over into the
    // next test.
    void TearDown() override {
        Debug::SetMasker({});
        Debug::SetQuiet(false);
    }
};

TEST_F(DebugTest, CaptureRecordsLevelAndTextInOrder) {
    LogCapture capture;
    Debug::Log("first");
    Debug::LogWarning("second");
    Debug::LogError("third");
    const std::vector<LogLine> expected{
        {LogLevel::Log, "first"}, {LogLevel::Warning, "second"}, {LogLevel::Error, "third"}};
    EXPECT_EQ(capture.Lines(), expected);
}

TEST_F(DebugTest, FormatOverloadsFormatButPlainTextIsTakenLiterally) {
    LogCapture capture;
    Debug::Log("{} + {} = {}", 1, 2, 3);
    Debug::LogWarning("missing '{}'", std::string("level.json"));
    Debug::LogError("code {:03}", 7);
    // A single argument is taken as finished text, so the braces survive. Treated as a format
    // string, this would have a placeholder without a value, and the JSON line below would be
    // malformed.
    Debug::Log("{}");
    Debug::LogError(std::string("json {\"a\": 1}"));
    const std::vector<LogLine> expected{{LogLevel::Log, "1 + 2 = 3"},
                                        {LogLevel::Warning, "missing 'level.json'"},
                                        {LogLevel::Error, "code 007"},
                                        {LogLevel::Log, "{}"},
                                        {LogLevel::Error, "json {\"a\": 1}"}};
    EXPECT_EQ(capture.Lines(), expected);
}

TEST_F(DebugTest, NestedCapturesEachSeeOnlyTheirLifetime) {
    LogCapture outer;
    Debug::Log("before");
    {
        // The inner capture starts late and ends with this block, while the outer one goes on
        // recording throughout, so both must receive "during".
        LogCapture inner;
        Debug::Log("during");
        EXPECT_EQ(inner.Lines(), (std::vector<LogLine>{{LogLevel::Log, "during"}}));
    }
    Debug::Log("after");
    EXPECT_EQ(outer.Lines(),
              (std::vector<LogLine>{
                  {LogLevel::Log, "before"}, {LogLevel::Log, "during"}, {LogLevel::Log, "after"}}));
}

TEST_F(DebugTest, ContainsAndCountMatchLevelAndSubstring) {
    LogCapture capture;
    Debug::LogWarning("asset 'a.png' missing");
    Debug::LogWarning("asset 'b.png' missing");
    Debug::LogError("asset 'c.png' missing");

    // Level and substring both have to match: three lines contain "missing", but only two of them
    // are warnings.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "missing"), 2);
    EXPECT_EQ(capture.Count(LogLevel::Error, "missing"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Log, "missing"), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "b.png"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "b.png"));

    // Clearing drops the recorded lines without ending the capture, so the next line is recorded
    // as the only one.
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
    Debug::Log("next");
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(DebugTest, MaskerRewritesEveryLineBeforeAnySink) {
    Debug::SetMasker([](std::string_view text) {
        std::string masked(text);
        // Searches again from the start after each replacement. It ends because "***" doesn't
        // contain the text looked for, and it handles both occurrences in the line below.
        for (size_t at = masked.find("s3cr3t"); at != std::string::npos;
             at = masked.find("s3cr3t")) {
            masked.replace(at, 6, "***");
        }
        return masked;
    });
    LogCapture capture;
    ::testing::internal::CaptureStderr();
    Debug::LogError("token=s3cr3t and again s3cr3t");
    const std::string terminal = ::testing::internal::GetCapturedStderr();

    // The capture gets the masked text as well, so masking has to happen before the line is handed
    // to either output.
    EXPECT_EQ(capture.Lines(),
              (std::vector<LogLine>{{LogLevel::Error, "token=*** and again ***"}}));
    EXPECT_NE(terminal.find("token=*** and again ***"), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("s3cr3t"), std::string::npos) << terminal;

    // An empty function switches masking off, and the same capture then sees the text unchanged.
    Debug::SetMasker({});
    Debug::Log("s3cr3t");
    EXPECT_TRUE(capture.Contains(LogLevel::Log, "s3cr3t"));
}

TEST_F(DebugTest, QuietKeepsLogLinesOffTheTerminalButNotOutOfCaptures) {
    LogCapture capture;
    Debug::SetQuiet(true);
    ::testing::internal::CaptureStderr();
    Debug::Log("quiet-info");
    Debug::LogWarning("quiet-warning");
    Debug::LogError("quiet-error");
    const std::string quiet = ::testing::internal::GetCapturedStderr();
    // Only the plain level is silenced; warnings and errors must still be printed with their level
    // in brackets.
    EXPECT_EQ(quiet.find("quiet-info"), std::string::npos) << quiet;
    EXPECT_NE(quiet.find("[warning] quiet-warning"), std::string::npos) << quiet;
    EXPECT_NE(quiet.find("[error] quiet-error"), std::string::npos) << quiet;
    // All three lines are here, including the one kept off the terminal.
    EXPECT_EQ(capture.Lines().size(), 3u);

    // Printing the plain level again shows that the switch works both ways, and that the earlier
    // absence came from quiet mode.
    Debug::SetQuiet(false);
    ::testing::internal::CaptureStderr();
    Debug::Log("loud-info");
    const std::string loud = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(loud.find("[info] loud-info"), std::string::npos) << loud;
}

TEST_F(DebugTest, ConcurrentWritersLoseNoLine) {
    constexpr int Threads = 4;
    constexpr int LinesEach = 250;
    // Keeps the thousand lines of this test off the terminal; the capture still receives them.
    Debug::SetQuiet(true);
    LogCapture capture;
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // threads are running.
        writers.emplace_back([t] {
            for (int i = 0; i < LinesEach; ++i) Debug::Log("writer {} line {}", t, i);
        });
    }
    // All writers must have finished before counting, or lines still on their way would be missed.
    // The total is 4 x 250 = 1000.
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(capture.Count(LogLevel::Log, "writer"), Threads * LinesEach);
}

}  // namespace
}  // namespace engine
