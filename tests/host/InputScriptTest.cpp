/*
 * Checks how the text of an input script becomes game input. The first tests give text to
 * InputScript::parse and compare the resulting events, covering their order, timed lines, refused
 * lines and the largest values taken. The fixture tests cover the second half: inject() is called
 * with a frame number before each mainLoop(), and listeners log what arrives, in which frame and
 * where or when. The last test starts from a file and host::runGame, where a line that cannot be
 * read has to end the run before its first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerMouse.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/TextEntryDialog.h"
#include "host/GameLauncher.h"
#include "host/InputScript.h"
#include "support/DirectorFixture.h"
#include "support/TempDir.h"

namespace {

using host::InputScript;
using host::ScriptEvent;
using Kind = ScriptEvent::Kind;
using engine::KeyCode;

// A failed parse is recorded with the parser's message and gives an empty list, so callers can
// compare the result without checking an optional themselves.
std::vector<ScriptEvent> parsed(const std::string& text) {
    std::string error;
    std::optional<InputScript> script = InputScript::parse(text, error);
    EXPECT_TRUE(script) << error;
    return script ? script->events() : std::vector<ScriptEvent>{};
}

// Events are compared as text, so a mismatch prints both lists readably. A framed event reads like
// "2 moved #1 40,300; " and a timed one like "@7.000000 began #1 10,20; ", without its frame.
// Coordinates are cut to whole numbers, so a difference in the fraction does not show.
std::string describe(const std::vector<ScriptEvent>& events) {
    std::string out;
    for (const ScriptEvent& e : events) {
        // Indexed by the value of Kind, so the names have to stay in the enum's order. Only key
        // and touch events have a name here.
        const char* kinds[] = {"press", "release", "began", "moved", "ended"};
        out += (e.atMs ? "@" + std::to_string(*e.atMs) : std::to_string(e.frame)) + " " + kinds[int(e.kind)];
        if (e.kind == Kind::KeyPressed || e.kind == Kind::KeyReleased) {
            out += " " + std::to_string(int(e.key));
        } else {
            out += " #" + std::to_string(e.touchId) + " " + std::to_string(int(e.x)) + "," +
                   std::to_string(int(e.y));
        }
        out += "; ";
    }
    return out;
}

// A key, pad or click line gives two events, the second two frames after the first: "3 key Return"
// presses at frame 3 and releases at 5. The keydown and keyup lines give one event each, for holds
// of another length.
TEST(InputScript, LinesBecomeTimedEventsInFileOrder) {
    struct Case {
        const char* text;
        std::vector<ScriptEvent> expected;
    };
    // Several names can lead to one key: Escape and the pad's back button both give KeyCode::Back.
    // A carriage return, comments and blank lines leave no event. The drag from 0,100 to 40,300
    // over 2 frames moves once a frame, to the midpoint 20,200 and then to the end point, and
    // lifts in the same frame as its last move.
    const Case cases[] = {
        {"3 key Return", {{3, Kind::KeyPressed, KeyCode::Enter}, {5, Kind::KeyReleased, KeyCode::Enter}}},
        {"0 keydown F\n4 keyup F", {{0, Kind::KeyPressed, KeyCode::F}, {4, Kind::KeyReleased, KeyCode::F}}},
        {"1 key Escape\r\n", {{1, Kind::KeyPressed, KeyCode::Back}, {3, Kind::KeyReleased, KeyCode::Back}}},
        {"2 key Left Shift",
         {{2, Kind::KeyPressed, KeyCode::LeftShift}, {4, Kind::KeyReleased, KeyCode::LeftShift}}},
        {"7 pad A",
         {{7, Kind::KeyPressed, engine::controllerButton(0)},
          {9, Kind::KeyReleased, engine::controllerButton(0)}}},
        {"7 pad back", {{7, Kind::KeyPressed, KeyCode::Back}, {9, Kind::KeyReleased, KeyCode::Back}}},
        {"7 pad righttrigger",
         {{7, Kind::KeyPressed, KeyCode::ControllerRightTrigger},
          {9, Kind::KeyReleased, KeyCode::ControllerRightTrigger}}},
        {"# a comment\n\n5 click 100 200",
         {{5, Kind::TouchBegan, KeyCode::None, 1, 100, 200},
          {7, Kind::TouchEnded, KeyCode::None, 1, 100, 200}}},
        {"0 drag 0 100 40 300 2",
         {{0, Kind::TouchBegan, KeyCode::None, 1, 0, 100},
          {1, Kind::TouchMoved, KeyCode::None, 1, 20, 200},
          {2, Kind::TouchMoved, KeyCode::None, 1, 40, 300},
          {2, Kind::TouchEnded, KeyCode::None, 1, 40, 300}}},
        // The release of the first line comes at frame 2 after what the file put there earlier,
        // and before what it puts there later.
        {"0 key F\n2 keydown J\n1 click 1 1\n2 keyup D",
         {{0, Kind::KeyPressed, KeyCode::F},
          {1, Kind::TouchBegan, KeyCode::None, 1, 1, 1},
          {2, Kind::KeyReleased, KeyCode::F},
          {2, Kind::KeyPressed, KeyCode::J},
          {2, Kind::KeyReleased, KeyCode::D},
          {3, Kind::TouchEnded, KeyCode::None, 1, 1, 1}}},
        // Two taps at once are two touches.
        {"0 click 1 1\n0 click 2 2",
         {{0, Kind::TouchBegan, KeyCode::None, 1, 1, 1},
          {0, Kind::TouchBegan, KeyCode::None, 2, 2, 2},
          {2, Kind::TouchEnded, KeyCode::None, 1, 1, 1},
          {2, Kind::TouchEnded, KeyCode::None, 2, 2, 2}}},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(parsed(c.text)), describe(c.expected)) << c.text;
}

// Lines with @ are placed by milliseconds and sorted among themselves after all the framed events,
// whatever their place in the file. Touch numbers still follow the file: the click stands on an
// earlier line and is touch 1, though the drag, touch 2, begins sooner.
TEST(InputScript, TimedLinesKeepTheirInstantsAndComeAfterTheFramedOnes) {
    // The frame stays 0 and is not compared, since describe() prints the instant instead whenever
    // there is one.
    auto timed = [](double ms, Kind kind, KeyCode key, int touch = 0, float x = 0, float y = 0) {
        ScriptEvent e{0, kind, key, touch, x, y};
        e.atMs = ms;
        return e;
    };
    // The step does for timed lines what a frame does for framed ones: a drag moves once a step
    // and a release comes two steps after its press. The order expected below needs a step above
    // 16.625 ms, so that the click's end at 7 + 2 × step falls after the key press at 40.25, and
    // below 40.25 ms, so that the drag ends before that press.
    const double step = InputScript::kTimedStepMs;
    EXPECT_EQ(describe(parsed("@40.25 key F\n3 key J\n@7 click 10 20\n@0 drag 0 0 10 10 1")),
              describe({{3, Kind::KeyPressed, KeyCode::J},
                        {5, Kind::KeyReleased, KeyCode::J},
                        timed(0, Kind::TouchBegan, KeyCode::None, 2, 0, 0),
                        timed(7, Kind::TouchBegan, KeyCode::None, 1, 10, 20),
                        timed(step, Kind::TouchMoved, KeyCode::None, 2, 10, 10),
                        timed(step, Kind::TouchEnded, KeyCode::None, 2, 10, 10),
                        timed(40.25, Kind::KeyPressed, KeyCode::F),
                        timed(7 + 2 * step, Kind::TouchEnded, KeyCode::None, 1, 10, 20),
                        timed(40.25 + 2 * step, Kind::KeyReleased, KeyCode::F)}));
}

// One bad line refuses the whole script, even with good lines before and after it.
TEST(InputScript, ALineThatCannotBeReadIsNamed) {
    // Some of these read as numbers and are refused for their value. A release two frames after
    // 2147483647 would not fit an int, nan and inf are spellings that float parsers commonly take,
    // and 1e999 is beyond the range of a double.
    for (const char* bad : {"x key F",
                            "3 wheel",
                            "3 wheel up",
                            "-1 key F",
                            "5 key NoSuchKey",
                            "5 key",
                            "5 click 1",
                            "5 click 1 2 3",
                            "5 click a 2",
                            "5 drag 0 0 1 1 0",
                            "5 pad nosuch",
                            "5 jump",
                            "5",
                            "5 text",
                            "5 text two words",
                            "5 blur now",
                            "2147483647 key F",
                            "134217729 key F",
                            "5 drag 0 0 1 1 200000000",
                            "5 drag 0 0 1 1 36001",
                            "5 wheel nan",
                            "5 wheel inf",
                            "5 wheel -inf",
                            "5 click nan 2",
                            "5 drag 0 0 inf 1 3",
                            "@-1 key F",
                            "@ key F",
                            "@x key F",
                            "@1e999 key F"}) {
        std::string error;
        const std::string text = std::string("0 key F\n\n") + bad + "\n9 key J";
        EXPECT_FALSE(InputScript::parse(text, error)) << bad;
        EXPECT_EQ(error, std::string("line 3 cannot be read: \"") + bad + "\"");
    }
}

// The counterpart of the refusals above: the limits themselves are still accepted.
TEST(InputScript, TheLastFrameAndTheLongestDragAreTaken) {
    std::string error;
    const auto script =
        InputScript::parse(std::to_string(InputScript::kLastFrame) + " key F\n0 drag 0 0 1 1 " +
                               std::to_string(InputScript::kLongestDrag) + "\n",
                           error);
    ASSERT_TRUE(script) << error;
    // The drag's begin, a move a frame and its end; the key's press and release.
    EXPECT_EQ(script->events().size(), size_t(InputScript::kLongestDrag) + 2 + 2);
    // The limit holds for the frame written in the line; the release it brings may come later. The
    // key line is first in the file, yet its release is the last event because events are ordered
    // by frame.
    EXPECT_EQ(script->events().back().frame, InputScript::kLastFrame + InputScript::kReleaseFrames);
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need a director
// get a fixture class of their own.
class InputScriptDirectorTest : public test::DirectorFixture {};

// Script positions are design units: the click at 100 300 arrives as 100,300 although the surface
// has twice as many pixels each way. A wheel line has no position of its own. Before any click it
// lands at the centre, 320,180 of 640 × 360, and afterwards where the last click was.
TEST_F(InputScriptDirectorTest, EventsReachTheGameAtTheirFrameInDesignUnits) {
    start(engine::Scene::create().get());
    engine::RefPtr<engine::Layer> layer = engine::Layer::create();
    director().getRunningScene()->addChild(layer);
    director().setDesignResolutionSize(640.f, 360.f);  // design units are half the surface's pixels
    std::vector<std::string> seen;
    // The listeners capture this by reference, so the loop below has to count with this very
    // variable for the log to show the current frame.
    int frame = 0;
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        seen.push_back(std::to_string(frame) + " began " + std::to_string(int(touch->getLocation().x)) + "," +
                       std::to_string(int(touch->getLocation().y)));
        return true;
    };
    touches->onTouchEnded = [&](engine::Touch*, engine::Event*) {
        seen.push_back(std::to_string(frame) + " ended");
    };
    auto wheel = engine::EventListenerMouse::create();
    wheel->onMouseScroll = [&](engine::EventMouse* event) {
        seen.push_back(std::to_string(frame) + " wheel " + std::to_string(int(event->getScrollY())) + " at " +
                       std::to_string(int(event->getLocation().x)) + "," +
                       std::to_string(int(event->getLocation().y)));
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(wheel.get(), layer.get());
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode key, engine::Event*) {
        seen.push_back(std::to_string(frame) + " key " + std::to_string(int(key)));
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches.get(), layer.get());
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), layer.get());
    // The typed text travels as a pointer to a std::string in the event's untyped user data, so
    // this cast fits only kTextTypedEvent.
    auto typed =
        engine::EventListenerCustom::create(engine::kTextTypedEvent, [&](engine::EventCustom* event) {
            seen.push_back(std::to_string(frame) + " text " +
                           *static_cast<const std::string*>(event->getUserData()));
        });
    director().getEventDispatcher().addEventListenerWithFixedPriority(typed.get(), 1);
    auto blurred = director().getEventDispatcher().addCustomEventListener(
        engine::kFocusLostEvent,
        [&](engine::EventCustom*) { seen.push_back(std::to_string(frame) + " blur"); });

    std::string error;
    // The click's end falls due at frame 1 + 2 = 3, together with the blur, and comes first
    // because its line stands earlier. The full-width letters take several bytes each and have to
    // arrive unbroken.
    std::optional<InputScript> script = InputScript::parse(
        "0 wheel -2\n1 click 100 300\n1 key F\n2 text ｓａｋｕｒａ\n3 blur\n4 wheel 3", error);
    ASSERT_TRUE(script) << error;
    // Injecting before mainLoop() lets an event reach its listeners in the frame the script names.
    // Five rounds, 0 to 4, take in the last line.
    for (frame = 0; frame < 5; ++frame) {
        script->inject(frame, *backend_, director());
        director().mainLoop();
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"0 wheel -2 at 320,180", "1 began 100,300",
                                        "1 key " + std::to_string(int(KeyCode::F)), "2 text ｓａｋｕｒａ",
                                        "3 ended", "3 blur", "4 wheel 3 at 100,300"}));
    director().getEventDispatcher().removeEventListener(blurred);
}

// An event is delivered in the first frame that starts at or after its instant, and carries that
// instant, not the frame's start. Frame 0 here starts at 16.67 ms and frame 1 at 33.33 ms, so the
// key at 25 ms waits for frame 1 and still reports 25.
TEST_F(InputScriptDirectorTest, TimedEventsComeInTheFirstFrameFromTheirInstantWithIt) {
    // The script counts from virtual time 0; frames start every 1/60 s from there.
    std::vector<std::string> seen;
    int frame = 0;
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode key, engine::Event* event) {
        seen.push_back(std::to_string(frame) + " " + std::to_string(int(key)) + " at " +
                       std::to_string(event->getInstant()));
    };
    engine::Scene* scene = start(engine::Scene::create().get());
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), scene);
    std::string error;
    // 33.3333 lies just below frame 1's start of 100/3 ms, so D still belongs to frame 1. K has
    // only a frame number and reports the start of frame 2, 3000/60 = 50 ms.
    std::optional<InputScript> script =
        InputScript::parse("@0 key F\n@25 key J\n@33.3333 keydown D\n2 key K", error);
    ASSERT_TRUE(script) << error;
    // The fixture's first frame ran already: frame f of this loop starts at (f + 1)/60 s.
    for (frame = 0; frame < 4; ++frame) {
        script->inject(frame, *backend_, director());
        director().mainLoop();
    }
    // Formats the instant with std::to_string as the listener does, so both sides are rounded to
    // the same six decimals.
    auto line = [](int at, KeyCode key, double ms) {
        return std::to_string(at) + " " + std::to_string(int(key)) + " at " + std::to_string(ms);
    };
    EXPECT_EQ(seen,
              (std::vector<std::string>{line(0, KeyCode::F, 0.0), line(1, KeyCode::J, 25.0),
                                        line(1, KeyCode::D, 33.3333), line(2, KeyCode::K, 3000.0 / 60.0)}));
}

TEST(InputScriptLaunch, AnUnreadableScriptStopsTheRunBeforeItStarts) {
    test::TempDir folder;
    const std::string script = folder.write("input.txt", "0 key Return\n10 clack 1 2\n");
    host::LaunchOptions options;
    options.headless = true;
    // Should the script be accepted by mistake, the run still ends by itself after five frames.
    options.frames = 5;
    options.input = script;
    // Capturing has to begin before runGame(), which writes the message while it runs.
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::runGame(options), 2);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(script + ": line 2 cannot be read: \"10 clack 1 2\""), std::string::npos)
        << message;
    // peekInstance() can be null when nothing in this process has made a director, which counts as
    // no frames run.
    EXPECT_EQ(engine::Director::peekInstance() ? engine::Director::peekInstance()->getTotalFrames() : 0u, 0u);
}

}  // namespace
