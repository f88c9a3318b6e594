// The demo music files: they decode, last as long as their descriptions say (60 to 100 s), and
// the downbeats are heard where the bars of the description (and so of the charts) begin.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../tools/demo-songs/SongModel.h"
#include "OggDecode.h"

namespace {

double rms(const std::vector<float>& samples, double from, double to, long rate) {
    const size_t first = static_cast<size_t>(std::max(0.0, from * rate));
    const size_t last = std::min(samples.size(), static_cast<size_t>(to * rate));
    double sum = 0.0;
    for (size_t i = first; i < last; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

TEST(DemoMusicTest, EverySongDecodesWithItsLengthAndDownbeats) {
    for (const demo::Song& song : demo::demoSongs()) {
        SCOPED_TRACE(song.folder);
        const std::string path = std::string(TAIKO_RESOURCE_DIR) + "/" + demo::kGenreFolder + "/" +
                                 song.folder + "/" + song.folder + ".ogg";
        Decoded music;
        ASSERT_TRUE(decode(path, music));
        EXPECT_EQ(music.channels, 2);
        ASSERT_EQ(music.rate, 44100);
        const double seconds = static_cast<double>(music.mono.size()) / static_cast<double>(music.rate);
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 100.0);
        EXPECT_NEAR(seconds, demo::songLength(song), 0.001);

        // Every bar that opens with a kick is heard starting on the bar's time: the level jumps
        // there, so the music and the chart's bars (delays and tempo changes included) agree.
        int kicks = 0;
        for (const demo::Bar& bar : demo::layoutBars(song)) {
            const std::string& drums = demo::barDrums(song, bar);
            if (drums.empty() || drums.find_first_of(" :") < drums.find('k')) continue;
            const double before = rms(music.mono, bar.start - 0.02, bar.start - 0.001, music.rate);
            const double after = rms(music.mono, bar.start + 0.001, bar.start + 0.02, music.rate);
            EXPECT_GT(after, 2.0 * before) << "bar at " << bar.start << " s";
            ++kicks;
        }
        EXPECT_GT(kicks, 20);
    }
}

}  // namespace
