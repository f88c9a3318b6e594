// The running figures' rows repeat for one seed, so a seeded headless play is the same each time.

#include <gtest/gtest.h>

#include <vector>

#include "play/Runner.h"
#include "support/PlayFixture.h"
#include "theme/ThemeReader.h"

namespace {

using RunnerSeedTest = test::PlayFixture;

TEST_F(RunnerSeedTest, OneSeedGivesTheSameRows) {
    ASSERT_GT(ThemeReader::getInstance()->part(ThemePart::RUNNER).grid.height, 2.f);
    auto screen = engine::Node::create();
    Runner runners;
    auto rows = [&] {
        std::vector<int> starts;
        for (int i = 0; i < 12; ++i) {
            Actor* runner = runners.create(*screen, false);
            if (!runner) return starts;
            starts.push_back(runner->getStartIndex() / runner->columns);
        }
        return starts;
    };
    Runner::seedRandom(7);
    const std::vector<int> first = rows();
    Runner::seedRandom(7);
    EXPECT_EQ(rows(), first);
    ASSERT_EQ(first.size(), 12u);
    // A hit never takes the miss row.
    for (int row : first) EXPECT_GT(row, 0);
}

}  // namespace
