/*
 * Drives a script player against a recording fake game and checks the parser that feeds it. Script
 * text goes through ParseOrDie into a list of commands; the player carries them out on FakeHost,
 * and Play supplies the frame loop the game would otherwise run. The host's call list is the
 * shared evidence: the player's actions and the loop's "tick" entries land in it in order, so a
 * test can tell what happened before which frame. In that loop BeginFrame comes first, then the
 * check for the end, then EndFrame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/InputScript.h"
#include "engine/app/ScriptPlayer.h"

namespace {

using engine::app::InputScript;
using engine::app::PointerPhase;
using engine::app::ScriptPlayer;

// Records what the script did to the game, frame by frame.
class FakeHost : public engine::app::ScriptHost {
public:
    // Tests compare this list as a whole, so an extra, missing or reordered call fails them. Play
    // adds the "tick" entries, not the host.
    std::vector<std::string> calls;
    // The starting value shows up in the log: a drag that begins here is recorded as "slider-down
    // 18".
    float slider = 0.18f;
    // When false, SliderValue gives nothing, which is how a screen without a slider looks to the
    // player.
    bool hasSlider = true;
    std::string label = "+100";

    // The path "Missing" plays the part of a widget that is not there. The attempt is recorded
    // even though the answer is false.
    bool PressWidget(const std::string& p) override { return Note("press " + p, p != "Missing"); }
    bool ReleaseWidget(const std::string& p) override { return Note("release " + p, true); }
    bool ClickWidget(const std::string& p) override { return Note("click " + p, p != "Missing"); }
    std::optional<float> SliderValue() override {
        return hasSlider ? std::optional<float>(slider) : std::nullopt;
    }
    bool SliderPointer(PointerPhase phase, float value) override {
        // The phase is used as an index, so the names must stay in the numeric order of the
        // PointerPhase values.
        static const char* names[] = {"down", "move", "up"};
        // Values are logged as rounded hundredths to keep float noise out of the comparisons: one
        // third gives 33.3 + 0.5, cut to 33, and two thirds gives 66.7 + 0.5, cut to 67.
        calls.push_back("slider-" + std::string(names[static_cast<int>(phase)]) + " " +
                        std::to_string(static_cast<int>(value * 100 + 0.5f)));
        // Storing the value lets a later SliderValue see where the last pointer event left the
        // slider.
        slider = value;
        return true;
    }
    void Pointer(PointerPhase, float x, float y) override {
        calls.push_back("pointer " + std::to_string(x) + " " + std::to_string(y));
    }
    void Key(const std::string& name) override { calls.push_back("key " + name); }
    bool Screenshot(const std::string& file) override { return Note("shot " + file, true); }
    std::optional<std::string> ReadText(const std::string& p) override {
        if (p == "Missing") return std::nullopt;
        return label;
    }
    // The game's player: offered or not, and playing for this many more frames.
    bool offersAutoplay = true;
    int autoplayFrames = 0;
    bool StartAutoplay() override {
        calls.push_back("autoplay");
        return offersAutoplay;
    }
    // The count drops on every query, not every frame. Starting at 5 it answers true five times
    // and then false, so the frame counts in the autoplay test hold only if the player asks once
    // per frame.
    bool AutoplayActive() override { return autoplayFrames-- > 0; }

private:
    bool Note(std::string call, bool result) {
        calls.push_back(std::move(call));
        return result;
    }
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a parse
// error the test is marked failed and goes on with an empty script.
InputScript ParseOrDie(const std::string& text) {
    std::string error;
    auto script = InputScript::Parse(text, "test.script", &error);
    EXPECT_TRUE(script) << error;
    return script ? *script : InputScript{};
}

// Plays a script to its end; returns the number of frames it ran.
int Play(ScriptPlayer& player, FakeHost& host, float dt = 1.0f / 60.0f, int limit = 10000) {
    int frames = 0;
    // The limit keeps a script that never finishes from hanging the test run.
    while (frames < limit) {
        // The script may replace the frame time, so the returned value, not dt, is what EndFrame
        // must receive.
        float frameDt = player.BeginFrame(dt);
        // Commands that take no time can finish the script inside BeginFrame. Leaving before the
        // count goes up is what makes "wait 0" last 0 frames.
        if (player.Done()) break;
        host.calls.push_back("tick");
        ++frames;
        player.EndFrame(frameDt);
    }
    return frames;
}

TEST(InputScriptTest, MalformedLinesNameTheFileTheLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"jump 3", "test.script:1: unknown command 'jump'"},
        {"wait", "test.script:1: wait expects one number of seconds"},
        {"\n\nwait -1", "test.script:3: wait expects one number of seconds"},
        {"frames 2.5", "frames expects one whole number"},
        {"slider", "slider expects a value"},
        {"slider 0.5 x", "slider expects a value, then optionally seconds"},
        {"click", "click expects one widget path"},
        {"click-if", "click-if expects one widget path"},
        {"pointer-down 0.5", "pointer-down expects two numbers"},
        {"quit now", "quit takes no arguments"},
        {"autoplay fast", "autoplay takes no arguments"},
        {"press \"Hud/Open", "press expects one widget path"},
        {"click Hud/\"Open\"", "click expects one widget path"},
        // Numbers that would never end a run, or reach past the slider's range.
        {"wait nan", "test.script:1: wait expects one number of seconds from 0 to 3600"},
        {"wait inf", "wait expects one number of seconds from 0 to 3600"},
        {"wait 1e308", "wait expects one number of seconds from 0 to 3600"},
        {"frames 9e18", "frames expects one whole number of frames from 0 to 1000000"},
        {"frames nan", "frames expects one whole number"},
        {"frame inf", "frame expects one number of seconds from 0 to 60"},
        {"slider nan", "slider expects a value, then optionally seconds (a value from 0 to 1"},
        {"slider 1.5", "slider expects a value, then optionally seconds (a value from 0 to 1"},
        {"slider 0.5 nan", "seconds from 0 to 3600)"},
        {"slider 0.5 -inf", "seconds from 0 to 3600)"},
        {"slider 0.5 1e308", "seconds from 0 to 3600)"},
        {"pointer-move nan 0.5", "pointer-move expects two numbers from -1 to 2"},
        {"pointer-up 0.5 inf", "pointer-up expects two numbers"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "test.script", &error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(InputScriptTest, FormattedCommandsParseBackToTheSame) {
    auto script = ParseOrDie(
        "# a comment\nwait 1.5\nframes 3\nframe 0.016666668\nslider 0.75 1\nslider 0\n"
        "press \"Hud/Win Screen/Next\"\nclick Hud/Shop/Open\npointer-down 0.25 0.9\nkey escape\n"
        "screenshot out/a b.png\nexpect-text Hud/GemsHud/Text 250\nlog hello there\nquit\n"
        // A path with a tab and a text that is itself quoted.
        "click-if AdOverlay/Close\nclick \"Hud/a\tb\"\nexpect-text Hud/Label "
        "\"\"quoted\"\"\nexpect-text Hud/Label \"ends in "
        "a blank \"\n"
        "press \"Hud/Return\r\"\n");
    // The leading comment yields no command: 13 come from "wait" through "quit", and 5 more from
    // the paths and texts with unusual characters.
    ASSERT_EQ(script.commands.size(), 18u);
    std::string again;
    for (const auto& c : script.commands) again += InputScript::Format(c) + "\n";
    // The formatted text is parsed again instead of being compared with the source, since Format
    // may choose other quoting or spacing as long as the meaning survives.
    auto reparsed = ParseOrDie(again);
    ASSERT_EQ(reparsed.commands.size(), script.commands.size());
    for (std::size_t i = 0; i < script.commands.size(); ++i) {
        EXPECT_EQ(reparsed.commands[i].kind, script.commands[i].kind) << i;
        // Exact equality on purpose: Format has to write enough digits for a value such as
        // 0.016666668 to come back unchanged, or a replayed script would drift from its recording.
        EXPECT_EQ(reparsed.commands[i].number, script.commands[i].number) << i;
        EXPECT_EQ(reparsed.commands[i].second, script.commands[i].second) << i;
        EXPECT_EQ(reparsed.commands[i].path, script.commands[i].path) << i;
        EXPECT_EQ(reparsed.commands[i].text, script.commands[i].text) << i;
    }
}

// Play runs at 1/60 s, so "wait 0.5" takes 30 frames and "frames 2" adds two, 32 in all. A "frame"
// command takes one frame whatever its length.
TEST(ScriptPlayerTest, WaitsAndFramesConsumeExactlyTheirFrames) {
    struct Case {
        const char* script;
        int frames;
    } cases[] = {{"wait 1", 60},
                 {"wait 0", 0},
                 {"frames 7", 7},
                 {"wait 0.5\nframes 2", 32},
                 {"frame 0.1\nframe 0.2", 2}};
    for (const auto& c : cases) {
        FakeHost host;
        ScriptPlayer player(ParseOrDie(c.script), host);
        EXPECT_EQ(Play(player, host), c.frames) << c.script;
        EXPECT_FALSE(player.Failed());
    }
}

TEST(ScriptPlayerTest, AutoplayHoldsTheScriptUntilTheGamesPlayerIsDone) {
    struct Case {
        bool offered;
        int playing;  // frames the game's player keeps the slider
        int frames;   // frames the script lasts
        bool fails;
    } cases[] = {{true, 5, 5, false},   // played five frames, then "wait 0" ends it
                 {true, 0, 0, false},   // the level was already decided
                 {false, 5, 0, true}};  // a run without the game's player
    for (const auto& c : cases) {
        FakeHost host;
        host.offersAutoplay = c.offered;
        host.autoplayFrames = c.playing;
        // "wait 0" takes no frames itself, so the count measures only how long autoplay held the
        // script back.
        ScriptPlayer player(ParseOrDie("autoplay\nwait 0"), host);
        EXPECT_EQ(Play(player, host), c.frames) << c.playing;
        EXPECT_EQ(player.Failed(), c.fails);
        if (c.fails) {
            EXPECT_NE(player.Failure().find("test.script:1: autoplay:"), std::string::npos);
        }
    }
}

TEST(ScriptPlayerTest, RecordedFrameTimesAreReplayed) {
    FakeHost host;
    ScriptPlayer player(ParseOrDie("frame 0.1\nframe 0.025"), host);
    // The 1/60 s passed in is ignored in favour of the script's own time.
    EXPECT_FLOAT_EQ(player.BeginFrame(1.0f / 60), 0.1f);
    // Closing the first frame lets the next BeginFrame move on to the second command.
    player.EndFrame(0.1f);
    EXPECT_FLOAT_EQ(player.BeginFrame(1.0f / 60), 0.025f);
}

TEST(ScriptPlayerTest, SliderAtOnceIsOneDragBeforeTheNextFrame) {
    FakeHost host;
    ScriptPlayer player(ParseOrDie("slider 0.8\nframes 1"), host);
    Play(player, host);
    // The drag starts from the host's own value, 18, and all three pointer events come before the
    // first tick, so the game sees the finished drag in one frame.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"slider-down 18", "slider-move 80",
                                                    "slider-up 80", "tick"}));
}

TEST(ScriptPlayerTest, SliderOverTimeMovesTheFingerEachFrameAndLetsGoAtTheEnd) {
    FakeHost host;
    host.slider = 0.0f;
    // The slider covers a third of the way per frame, giving 33, 67 and 100. Each move precedes
    // its tick, and the release shares the last frame with the final move.
    ScriptPlayer player(ParseOrDie("slider 1 0.05"), host);  // three frames of 1/60
    Play(player, host);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"slider-down 0", "slider-move 33", "tick", "slider-move 67",
                                        "tick", "slider-move 100", "slider-up 100", "tick"}));
}

TEST(ScriptPlayerTest, FailuresStopTheScriptWithTheLineAndTheReason) {
    struct Case {
        const char* script;
        const char* failure;
    } cases[] = {
        {"frames 1\nexpect-text Hud/Gems +200",
         "test.script:2: expect-text: Hud/Gems shows \"+100\", expected \"+200\""},
        {"expect-text Missing 1", "no label at Missing"},
        {"click Missing", "no widget takes a click at Missing"},
        {"click-if Missing\nclick Missing", "test.script:2: click: no widget takes a click"},
    };
    for (const auto& c : cases) {
        FakeHost host;
        ScriptPlayer player(ParseOrDie(c.script), host);
        Play(player, host);
        EXPECT_TRUE(player.Failed()) << c.script;
        EXPECT_NE(player.Failure().find(c.failure), std::string::npos) << player.Failure();
    }
    // A slider command needs a current value to start its drag from; with none on offer the script
    // has to fail.
    FakeHost noSlider;
    noSlider.hasSlider = false;
    ScriptPlayer player(ParseOrDie("slider 1"), noSlider);
    Play(player, noSlider);
    EXPECT_TRUE(player.Failed());
}

TEST(ScriptPlayerTest, ExpectationThatHoldsAndQuitEndTheRunCleanly) {
    FakeHost host;
    ScriptPlayer player(ParseOrDie("expect-text Hud/Gems +100\nquit\nframes 100"), host);
    // Zero frames shows that "quit" ends the run before "frames 100" gets a turn, and that a
    // matching expectation costs no time.
    EXPECT_EQ(Play(player, host), 0);
    EXPECT_TRUE(player.QuitRequested());
    EXPECT_FALSE(player.Failed());
}

}  // namespace
