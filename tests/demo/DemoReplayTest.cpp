// Replays of sloppy plays of every demo course, through taiko-tool: played back they print the
// same totals and events, at the frame rate they were made at and at others.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "../../tools/demo-songs/SongModel.h"
#include "DemoCourses.h"
#include "support/Json.h"
#include "support/TaikoTool.h"
#include "support/TempDir.h"

namespace {

using demo_test::allCourses;
using demo_test::caseName;
using demo_test::chartPath;
using demo_test::CourseCase;
using test::at;
using test::number;
using test::text;

// Everything the tool printed but whether the play was a new best, which a replay never is.
std::string withoutNewRecord(const std::string& out) {
    test::Json json = test::parseJson(out);
    cJSON_DeleteItemFromObjectCaseSensitive(json.get(), "newRecord");
    return test::printed(json.get());
}

class DemoReplayTest : public ::testing::TestWithParam<CourseCase> {
  protected:
    std::string chart() const { return chartPath(demo::demoSongs()[GetParam().song]); }
    std::string course() const { return std::to_string(GetParam().course); }

    // A script from automatic play's hits: most of them early or late by a growing share of the
    // windows, some left out, an extra hit after some, every roll hit of automatic play kept (every
    // other one on the rim) and a fast run of hits up to each burst.
    std::string sloppyScript() {
        const test::ToolRun run = test::runTaikoTool({"play", chart(), "--course", course(), "--auto"});
        EXPECT_EQ(run.status, 0) << run.err;
        const test::Json played = test::parseJson(run.out);
        autoTypes_ = typesOf(played.get());
        const double musicStart = number(at(played.get(), "musicStart"));
        const cJSON* events = at(played.get(), "events");
        const double errors[] = {-170, -90, -30, 0, 20, 70, 130, 195};
        std::string script;
        char line[64];
        for (int i = 0; i < cJSON_GetArraySize(events); ++i) {
            const cJSON* e = at(events, i);
            const std::string type = text(at(e, "type"));
            const int kind = static_cast<int>(number(at(e, "kind")));
            const bool katsu = kind == 2 || kind == 4;
            double when = musicStart + number(at(e, "clock"));
            int side = katsu ? 3 : 1;
            if (type == "burst") {
                // Faster than automatic play from the event before, so the balloon bursts as soon.
                const double from = i > 0 ? musicStart + number(at(at(events, i - 1), "clock")) + 60.0 : 0.0;
                for (double t = when - 400.0; t < when; t += 20.0) {
                    if (t <= from) continue;
                    std::snprintf(line, sizeof line, "@%.3f 1\n", t);
                    script += line;
                }
                side = 2;
            } else if (type == "roll") {
                side = i % 2 ? 4 : 2;
            } else {
                if (i % 9 == 4) continue;  // missed
                when += errors[i % 8] - number(at(e, "error"));
            }
            std::snprintf(line, sizeof line, "@%.3f %d\n", when, side);
            script += line;
            if (i % 7 == 3) {  // an extra hit on the other colour
                std::snprintf(line, sizeof line, "@%.3f %d\n", when + 45.0, katsu ? 2 : 4);
                script += line;
            }
        }
        return script;
    }

    static std::set<std::string> typesOf(const cJSON* result) {
        std::set<std::string> types;
        const cJSON* events = at(result, "events");
        for (int i = 0; i < cJSON_GetArraySize(events); ++i) types.insert(text(at(at(events, i), "type")));
        return types;
    }

    test::TempDir dir_;
    /// The kinds of events of automatic play.
    std::set<std::string> autoTypes_;
};

TEST_P(DemoReplayTest, TheReplayOfASloppyPlayPrintsItsTotalsAndEvents) {
    const std::string replay = dir_.file("play.json");
    const test::ToolRun played =
        test::runTaikoTool({"play", chart(), "--course", course(), "--script",
                            dir_.write("hits.txt", sloppyScript()), "--save-replay", replay});
    ASSERT_EQ(played.status, 0) << played.err;
    // The script is as sloppy as it claims, and hits the rolls and balloons automatic play hit.
    const test::Json result = test::parseJson(played.out);
    const std::set<std::string> types = typesOf(result.get());
    for (const char* type : {"great", "good", "bad", "miss"}) EXPECT_TRUE(types.count(type)) << type;
    for (const char* type : {"roll", "burst"}) EXPECT_EQ(types.count(type), autoTypes_.count(type)) << type;

    const test::ToolRun watched = test::runTaikoTool({"play", "--replay", replay});
    ASSERT_EQ(watched.status, 0) << watched.err;
    EXPECT_EQ(withoutNewRecord(watched.out), withoutNewRecord(played.out));
    EXPECT_FALSE(cJSON_IsTrue(at(test::parseJson(watched.out).get(), "newRecord")));

    // At other frame rates the frames and the clocks of the misses differ; the totals do not.
    for (const char* fps : {"24", "144"}) {
        const test::ToolRun other = test::runTaikoTool({"play", "--replay", replay, "--fps", fps});
        ASSERT_EQ(other.status, 0) << other.err;
        const test::Json json = test::parseJson(other.out);
        for (const char* total :
             {"greatCount", "goodCount", "badCount", "score", "rollCount", "maxCombo", "gauge", "crown"})
            EXPECT_EQ(number(at(json.get(), total)), number(at(result.get(), total)))
                << total << " at " << fps;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, DemoReplayTest, ::testing::ValuesIn(allCourses()), caseName);

}  // namespace
