// taiko-tool calibrate, run as a process on tap files.

#include <gtest/gtest.h>

#include <string>

#include "support/Json.h"
#include "support/TaikoTool.h"
#include "support/TempDir.h"

namespace {

using namespace test;

TEST(CalibrateTool, PrintsTheEstimateOfTapsPairedWithTheirClicks) {
    TempDir dir;
    // Clicks every 400 ms; taps 30 ms late give or take 2, one tap before the first click, one
    // stray tap between clicks, and a blank line.
    const std::string taps = dir.write("taps.txt", "-12\n432\n 828 \n\n1232\n1628\n2200\n");
    const ToolRun run = runTaikoTool({"calibrate", "--interval", "400", "--taps", taps});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json doc = parseJson(run.out);
    ASSERT_TRUE(doc) << run.out;
    // The whole list of fields is compared, so an added or a missing one fails here as well as a
    // renamed one.
    EXPECT_EQ(keys(doc.get()), (std::vector<std::string>{"offset", "spread", "used", "rejected"}));
    // With clicks at multiples of 400, the four paired taps are late by 32, 28, 32 and 28 ms:
    // their middle is 30, and each lies 2 from it.
    EXPECT_EQ(number(at(doc.get(), "offset")), 30);
    EXPECT_EQ(number(at(doc.get(), "spread")), 2);
    EXPECT_EQ(number(at(doc.get(), "used")), 4);
    // The tap at -12 comes before click 0, and 2200 is 200 ms from both 2000 and 2400, as far from
    // a click as a tap can be.
    EXPECT_EQ(number(at(doc.get(), "rejected")), 2);
}

TEST(CalibrateTool, RefusesWhatIsNotATapFileOrAnInterval) {
    TempDir dir;
    const std::string good = dir.write("good.txt", "10\n");
    const std::string bad = dir.write("bad.txt", "10\n5 ms\n");
    // 5 << 20 is 5242880 bytes, past the 4 MB limit; it is all digits, so the size has to be what
    // is refused.
    const std::string huge = dir.write("huge.txt", std::string(5 << 20, '1'));
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"calibrate", "--interval", "500", "--taps", bad}, "bad.txt:2: not a tap instant in ms: 5 ms"},
        {{"calibrate", "--interval", "500", "--taps", dir.file("none.txt")}, "none.txt: cannot be read"},
        {{"calibrate", "--interval", "500", "--taps", huge}, "huge.txt: larger than 4 MB"},
        {{"calibrate", "--interval", "500", "--taps", dir.path()}, "cannot be read"},
        {{"calibrate", "--interval", "0", "--taps", good}, "--interval"},
        {{"calibrate", "--taps", good}, "--interval"},
    };
    // A refusal means status 2, the reason on the error stream and nothing on the output, so a
    // caller never reads half a result.
    for (const Case& c : cases) {
        const ToolRun run = runTaikoTool(c.args);
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
