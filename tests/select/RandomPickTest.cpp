// The random pick never repeats one of the last five picks while the list has others.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "library/Song.h"
#include "select/RandomPick.h"

namespace {

std::vector<Song*> pointers(std::vector<Song>& songs) {
    std::vector<Song*> out;
    for (Song& song : songs) out.push_back(&song);
    return out;
}

TEST(RandomPick, NoRepeatOfTheLastPicksWhereTheListAllows) {
    // With n songs the last min(5, n − 1) picks are left out: six songs leave exactly one choice.
    for (size_t n : {1u, 2u, 3u, 6u, 12u}) {
        SCOPED_TRACE(n);
        std::vector<Song> songs(n);
        const std::vector<Song*> list = pointers(songs);
        RandomPick pick(7u);
        std::deque<const Song*> last;
        std::vector<int> seen(n, 0);
        for (int round = 0; round < 200; ++round) {
            const int i = pick.pick(list);
            ASSERT_GE(i, 0);
            ASSERT_LT(size_t(i), n);
            const size_t window = std::min<size_t>(RandomPick::kNoRepeat, n - 1);
            for (size_t k = 0; k < std::min(window, last.size()); ++k)
                ASSERT_NE(last[k], list[size_t(i)]) << round;
            last.push_front(list[size_t(i)]);
            ++seen[size_t(i)];
        }
        // Every song comes up.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0);
    }
    EXPECT_EQ(RandomPick(1u).pick({}), -1);
}

TEST(RandomPick, AFixedSeedGivesAFixedSequence) {
    std::vector<Song> songs(20);
    const std::vector<Song*> list = pointers(songs);
    RandomPick a(42u), b(42u), c(43u);
    std::vector<int> first, second, other;
    for (int i = 0; i < 10; ++i) {
        first.push_back(a.pick(list));
        second.push_back(b.pick(list));
        other.push_back(c.pick(list));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

}  // namespace
