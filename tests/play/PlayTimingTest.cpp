// The play screen's timing in virtual time with music on the virtual sound device: hits at the
// notes' own instants are great to half a millisecond at every frame rate, with uneven frames and
// a hitch; and a sound card that drifts and has an output latency is followed by the play clock
// smoothly, within a millisecond of what is heard.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/backend/headless/VirtualAudioDevice.h"
#include "support/PlayFixture.h"
#include "support/SilentWav.h"

namespace {

class PlayTimingTest : public test::PlayFixture {
  protected:
    /// Plays `bars` bars of eight dons at 120 BPM from the 8th second (music 2 s longer) with
    /// frames `frameMs(i)` long, each note hit at the instant it is heard (the sound card runs
    /// `ppm` fast). Returns the judged errors.
    std::vector<double> hitEveryNote(const std::function<double(int)>& frameMs, int bars, double ppm = 0.0) {
        const double lengthMs = 8000.0 + bars * 2000.0;
        dir_.write("song.wav", test::silentWav(lengthMs / 1000.0 + 2.0));
        std::string body = "0,\n0,\n0,\n0,\n";  // 8 s of rest first: any start offset is slewed out by then
        for (int bar = 0; bar < bars; ++bar) body += "11111111,\n";
        if (!load(body, "BPM:120\nWAVE:song.wav\n")) return {};
        engine::setVirtualAudioDrift(ppm);
        director().setAnimationInterval(frameMs(0) / 1000.0);
        play();
        std::vector<double> instants;  // wall ms of each note, once the music's start is known
        size_t next = 0;
        for (int i = 1; i < 200000 && game().state != PlayCore::Leaving; ++i) {
            if (instants.empty() && game().musicStartWall()) {
                for (int n = 0; n < bars * 8; ++n)
                    instants.push_back(*game().musicStartWall() + (8000.0 + n * 250.0) / (1.0 + ppm * 1e-6));
            }
            const double now = engine_->now() * 1000.0;
            for (; next < instants.size() && instants[next] <= now; ++next)
                game().onTaikoTouch(next % 2 ? 1 : 2, instants[next]);
            director().setAnimationInterval(frameMs(i) / 1000.0);
            frames(1);
        }
        std::vector<double> errors;
        for (const PlayLog::Event& e : log().events()) {
            EXPECT_EQ(e.type, PlayLog::Type::Great) << "note " << e.index;
            errors.push_back(e.error);
        }
        EXPECT_EQ(errors.size(), size_t(bars * 8));
        endPlay();
        return errors;
    }
};

TEST_F(PlayTimingTest, HitsAtTheNotesInstantsAreGreatAtEveryFrameRate) {
    const std::vector<double> uneven = {16.7, 8.3, 33.4, 6.9, 16.6, 2.1, 40.0, 11.1};
    struct Case {
        const char* name;
        std::function<double(int)> frameMs;
    };
    const Case cases[] = {
        {"30", [](int) { return 1000.0 / 30; }},
        {"60", [](int) { return 1000.0 / 60; }},
        {"75", [](int) { return 1000.0 / 75; }},
        {"120", [](int) { return 1000.0 / 120; }},
        {"144", [](int) { return 1000.0 / 144; }},
        {"240", [](int) { return 1000.0 / 240; }},
        {"uneven", [&](int i) { return uneven[size_t(i) % uneven.size()]; }},
        // A 100 ms hitch among the notes, at 60 fps.
        {"hitch", [](int i) { return i == 60 * 11 ? 100.0 : 1000.0 / 60; }},
    };
    for (const Case& c : cases) {
        const std::vector<double> errors = hitEveryNote(c.frameMs, 4);
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_LT(std::abs(errors[i]), 0.5) << c.name << " note " << i;
    }
}

TEST_F(PlayTimingTest, ADriftingSoundCardWithLatencyIsFollowedSmoothly) {
    for (double ppm : {1000.0, -1000.0}) {
        engine::setVirtualAudioDrift(ppm);
        engine::setVirtualAudioLatency(0.040);
        dir_.write("song.wav", test::silentWav(300.0));
        ASSERT_TRUE(load("1,\n", "BPM:120\nWAVE:song.wav\n"));
        play();
        double lastClock = 0.0, lastWall = 0.0;
        double worstSettled = 0.0, worstStep = 0.0, firstHeardWall = -1.0;
        int frames = 0;
        while (game().state != PlayCore::Leaving && frames++ < 60 * 320) {
            this->frames(1);
            // From the music's first sample on: the clock at the instant the next frame begins.
            const double wall = engine_->now() * 1000.0;
            const std::optional<double> heard = engine::AudioEngine::getHeardTime(game().musicId);
            if (!heard || *heard < 0) continue;
            const double clock = game().clockAt(wall);
            if (firstHeardWall >= 0) {
                EXPECT_GE(clock, lastClock) << "backwards at frame " << frames;
                worstStep = std::max(worstStep, std::abs((clock - lastClock) - (wall - lastWall)));
            } else {
                firstHeardWall = wall;
            }
            lastClock = clock;
            lastWall = wall;
            // Settled after ten seconds of music.
            if (wall - firstHeardWall > 10000.0)
                worstSettled = std::max(worstSettled, std::abs(clock - *heard * 1000.0));
        }
        EXPECT_GT(frames, 60 * 290) << "the music plays five minutes";
        EXPECT_LT(worstSettled, 1.0) << ppm;
        EXPECT_LE(worstStep, 1.0 + 1e-6) << ppm;
        endPlay();
    }
    engine::setVirtualAudioDrift(0.0);
    engine::setVirtualAudioLatency(0.0);
}

}  // namespace
