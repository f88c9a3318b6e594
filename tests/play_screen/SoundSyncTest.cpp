// The sound of automatic play, as the headless device records it: the music starts in the frame
// the play clock reaches the music's start, and every drum sound starts no earlier than its
// note's time in the music and less than one frame after it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chart/TjaReader.h"
#include "engine/FileUtils.h"
#include "engine/backend/headless/AudioRecording.h"
#include "engine/backend/headless/VirtualAudioDevice.h"
#include "settings/Config.h"
#include "support/PlayFixture.h"
#include "theme/ThemeReader.h"

namespace {

constexpr double kRate = engine::AudioRecording::kRate;
// One frame, as the sound may lag its note.
constexpr double kFrameMs = 16.7;
constexpr float kSilent = 1e-4f;

struct Template {
    std::string name;
    engine::DecodedSound sound;
    float gain = 1.f;
};

struct Onset {
    double ms;  ///< from the music's start
    std::string name;
};

class SoundSyncTest : public test::PlayFixture {
  protected:
    // Left channel only: every sound of the game is played centred.
    static float left(const engine::DecodedSound& s, long long frame) {
        return frame >= 0 && frame < s.frames() ? s.samples[2 * frame] : 0.f;
    }

    Template load(const std::string& name, const std::string& path, float gain) {
        Template t{name, {}, gain};
        EXPECT_TRUE(engine::decodeSound(engine::FileUtils::getInstance().fullPathForFilename(path), t.sound))
            << path;
        return t;
    }

    // The music's place in the recording: the shift at which it matches best, searched 0.1 s
    // around `expected`, over a quarter second from its first audible sample.
    static long long findMusic(const std::vector<float>& mix, const engine::DecodedSound& music, float gain,
                               long long expected) {
        long long first = 0;
        while (first < music.frames() && std::fabs(left(music, first) * gain) < kSilent) ++first;
        const long long window = static_cast<long long>(kRate / 4);
        long long best = expected;
        double bestError = INFINITY;
        for (long long shift = expected - 4410; shift <= expected + 4410; ++shift) {
            double error = 0.0;
            for (long long k = first; k < first + window && error < bestError; ++k) {
                const long long at = shift + k;
                const float recorded = at >= 0 && at < static_cast<long long>(mix.size()) ? mix[at] : 0.f;
                error += std::fabs(recorded - left(music, k) * gain);
            }
            if (error < bestError) bestError = error, best = shift;
        }
        return best;
    }

    // Takes the drum sounds out of `rest` one by one, earliest first. Sounds start with a frame
    // (735 samples at 60 frames a second), one or several together (a burst and its drum sound);
    // the frame and the set of sounds that fit best are taken, and the fit must be near exact,
    // since the recording mixes in float.
    static std::vector<Onset> findSounds(std::vector<float>& rest, const std::vector<Template>& sounds,
                                         long long musicStart) {
        constexpr long long kFrame = 735;
        constexpr long long kSpan = 2000;
        const long long size = static_cast<long long>(rest.size());
        std::vector<Onset> onsets;
        auto error = [&](long long start, unsigned set) {
            double sum = 0.0;
            for (long long k = 0; k < kSpan && start + k < size; ++k) {
                float expected = 0.f;
                for (size_t t = 0; t < sounds.size(); ++t)
                    if (set & (1u << t)) expected += left(sounds[t].sound, k) * sounds[t].gain;
                sum += std::fabs(rest[start + k] - expected);
            }
            return sum;
        };
        for (long long i = 0; i < size; ++i) {
            if (std::fabs(rest[i]) < 1e-3f) continue;
            long long bestStart = 0;
            unsigned bestSet = 0;
            double bestError = INFINITY;
            for (long long start = i / kFrame * kFrame; start >= i / kFrame * kFrame - kFrame && start >= 0;
                 start -= kFrame)
                for (unsigned set = 1; set < (1u << sounds.size()); ++set)
                    if (const double e = error(start, set); e < bestError)
                        bestError = e, bestSet = set, bestStart = start;
            EXPECT_LT(bestError, 0.05)
                << "a sound at " << (i - musicStart) / kRate * 1000.0 << " ms fits no drum sound";
            if (bestError >= 0.05) return onsets;
            for (size_t t = 0; t < sounds.size(); ++t) {
                if (!(bestSet & (1u << t))) continue;
                for (long long k = 0; k < sounds[t].sound.frames() && bestStart + k < size; ++k)
                    rest[bestStart + k] -= left(sounds[t].sound, k) * sounds[t].gain;
                onsets.push_back({(bestStart - musicStart) / kRate * 1000.0, sounds[t].name});
            }
            i = bestStart - 1;
        }
        return onsets;
    }
};

TEST_F(SoundSyncTest, AutomaticPlayLandsOnTheNotes) {
    const std::string chart =
        (std::filesystem::path(TAIKO_RESOURCE_DIR) / "demo/kaze-no-michi/kaze-no-michi.tja").string();
    config().tk_auto_play = true;
    // The voices would cover the drum sounds; muted they play on, unheard.
    config().tk_combo_volume = 0;
    const std::string wav = dir_.file("play.wav");
    engine::HeadlessBackend* backend = backend_;
    engine::installVirtualAudio([backend] { return backend->now(); }, wav);
    ASSERT_TRUE(loadFile(chart, 3));
    GameScene& game = play();

    // The music starts in the frame whose clock reaches its start.
    std::optional<double> musicFrameTime;
    for (int frame = 0; frame < 20000 && !game.handedOver; ++frame) {
        const double now = engine_->now();
        const double before = game.clock;
        frames(1);
        if (!musicFrameTime && game.isPlay()) {
            EXPECT_LT(before, 0.0);
            EXPECT_NEAR(game.clock, 0.0, 1e-6);
            musicFrameTime = now;
        }
    }
    ASSERT_TRUE(musicFrameTime);
    ASSERT_TRUE(game.handedOver) << "state " << game.state << " clock " << game.clock;
    ASSERT_TRUE(engine::writeVirtualAudioRecording());

    engine::DecodedSound recording;
    ASSERT_TRUE(engine::decodeSound(wav, recording));
    std::vector<float> mix(recording.frames());
    for (long long i = 0; i < recording.frames(); ++i) mix[i] = left(recording, i);
    const TjaReader& reader = *TjaReader::getInstance();
    engine::DecodedSound music;
    ASSERT_TRUE(engine::decodeSound(reader.wave, music));
    const float musicGain = GameScene::getMusicVolume();
    const long long expected = std::llround(*musicFrameTime * kRate);
    const long long musicStart = findMusic(mix, music, musicGain, expected);
    EXPECT_LE(std::llabs(musicStart - expected), static_cast<long long>(kRate / 1000))
        << "music off by " << (musicStart - expected);
    for (long long k = 0; k < music.frames() && musicStart + k < static_cast<long long>(mix.size()); ++k)
        mix[musicStart + k] -= left(music, k) * musicGain;

    const ThemeReader& theme = *ThemeReader::getInstance();
    const float se = GameScene::getSeVolume();
    const std::vector<Template> sounds = {load("don", theme.donSound, se), load("ka", theme.kaSound, se),
                                          load("balloon", theme.balloonSound, se)};
    const std::vector<Onset> onsets = findSounds(mix, sounds, musicStart);
    ASSERT_FALSE(onsets.empty());

    // Every note has its sound within the frame from its time (a sample's length either way);
    // every sound belongs to a note.
    const double sample = 1000.0 / kRate;
    const NoteList& notes = reader.lanes[TjaReader::LaneN].notes;
    int hitNotes = 0;
    for (const NotePtr& note : notes) {
        if (!NoteKind::isHitNote(note->kind)) continue;
        ++hitNotes;
        const std::string name = note->kind == NoteKind::Don || note->kind == NoteKind::BigDon ? "don" : "ka";
        const bool heard = std::any_of(onsets.begin(), onsets.end(), [&](const Onset& o) {
            return o.name == name && o.ms > note->time - sample && o.ms < note->time + kFrameMs;
        });
        EXPECT_TRUE(heard) << name << " at " << note->time << " ms";
    }
    EXPECT_GT(hitNotes, 100);
    for (const Onset& onset : onsets) {
        const bool belongs = std::any_of(notes.begin(), notes.end(), [&](const NotePtr& note) {
            double end = note->time;
            if (NoteKind::isLongNote(note->kind)) end = static_cast<const NoteYellow&>(*note).endTime;
            return onset.ms > note->time - sample && onset.ms < end + kFrameMs;
        });
        EXPECT_TRUE(belongs) << onset.name << " at " << onset.ms << " ms";
    }
}

}  // namespace
