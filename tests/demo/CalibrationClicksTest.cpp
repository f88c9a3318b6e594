// The click track of the sound calibration: each click starts on the instant the calibration
// run expects its beat, the first four higher than the rest, and nothing sounds between them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "OggDecode.h"
#include "settings/CalibrationSession.h"

namespace {

// First sample at or after `from` whose level passes `threshold`; −1 when none before `to`.
long onset(const Decoded& d, double fromMs, double toMs, float threshold) {
    const long first = std::lround(fromMs * d.rate / 1000.0);
    const long last = std::min<long>(static_cast<long>(d.mono.size()), std::lround(toMs * d.rate / 1000.0));
    for (long i = std::max(0L, first); i < last; ++i)
        if (std::abs(d.mono[i]) >= threshold) return i;
    return -1;
}

// Zero crossings in the 20 ms after `at`, a measure of pitch.
int crossings(const Decoded& d, long at) {
    int count = 0;
    for (long i = at + 1; i < at + d.rate / 50 && i < static_cast<long>(d.mono.size()); ++i)
        count += (d.mono[i - 1] < 0) != (d.mono[i] < 0);
    return count;
}

TEST(CalibrationClicks, EveryClickStartsOnItsBeat) {
    Decoded clicks;
    ASSERT_TRUE(decode(std::string(TAIKO_RESOURCE_DIR) + "/calibration/clicks.ogg", clicks));
    ASSERT_EQ(clicks.channels, 1);
    const double lengthMs = 1000.0 * clicks.mono.size() / clicks.rate;
    EXPECT_GE(lengthMs, CalibrationSession::endTime());
    // The encoder smears a click's attack over a few ms before it, faintly.
    EXPECT_EQ(onset(clicks, 0, CalibrationSession::beatTime(0) - 5, 0.02f), -1) << "silence before the first";
    int listenPitch = 0;
    for (int k = 0; k < CalibrationSession::kBeats; ++k) {
        SCOPED_TRACE(k);
        const double beat = CalibrationSession::beatTime(k);
        const long at = onset(clicks, beat - 100, beat + 100, 0.3f);
        ASSERT_GE(at, 0);
        EXPECT_NEAR(1000.0 * at / clicks.rate, beat, 1.0);
        // Quiet again well before the next beat.
        EXPECT_EQ(onset(clicks, beat + 150, beat + CalibrationSession::kIntervalMs - 5, 0.02f), -1);
        if (k == 0) listenPitch = crossings(clicks, at);
        if (k < CalibrationSession::kListenBeats)
            EXPECT_EQ(crossings(clicks, at), listenPitch);
        else
            EXPECT_LT(crossings(clicks, at), listenPitch * 0.8);
    }
}

}  // namespace
