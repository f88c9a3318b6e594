#pragma once
// What the headless sound output would have played, mixed into one WAV file: every stretch of
// a sound played without interruption is a segment with its start on the virtual clock, its
// position in the sound, its volume and its speed. Segments played at another speed than 1 go
// through one stretcher from a seek to the next, as the window's mixer plays them.

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A decoded sound: interleaved stereo float samples at `AudioRecording::kRate`.
struct DecodedSound {
    std::vector<float> samples;
    long long frames() const { return static_cast<long long>(samples.size() / 2); }
};

/// Decodes an OGG, MP3 or WAV file to stereo at the recording's rate (mono is doubled, a third
/// channel and more dropped, other rates linearly resampled); false when it cannot be read.
bool decodeSound(const std::string& path, DecodedSound& out);

class AudioRecording {
  public:
    static constexpr int kRate = 44100;
    static constexpr double kOpen = std::numeric_limits<double>::infinity();

    /// Starts a segment of `path` at clock time `start` (seconds), `offset` seconds into the sound,
    /// at `volume` (0 to 1), `pan` (−1 to 1) and `speed` (time-stretched unless 1); returns its
    /// index for `end`. A segment that `continues` an earlier one (its index) plays on through that
    /// one's stretcher from where it ended, `offset` then being where that left the sound.
    int begin(const std::string& path, double start, double offset, float volume, float pan, bool loop,
              double speed = 1.0, int continues = -1);
    /// Ends segment `index` at clock time `at`; a segment not ended runs to the end of its sound
    /// (for ever when looping) or of the recording.
    void end(int index, double at);
    /// Mixes every segment from clock time 0 to `until` and writes a 44.1 kHz stereo WAV file of
    /// 32-bit float samples; sounds that do not decode are left out. False when the file cannot
    /// be written.
    bool write(const std::string& path, double until);

  private:
    struct Segment {
        std::string path;
        double start = 0.0;
        double offset = 0.0;
        double end = kOpen;
        float volume = 1.f;
        float pan = 0.f;
        bool loop = false;
        double speed = 1.0;
        int continues = -1;
    };
    struct Mix {
        std::vector<float>& samples;
        long long frames;
    };
    static void mixSegment(const Segment& segment, const DecodedSound& sound, Mix mix);
    /// Mixes the segments from `first` on that play through one stretcher.
    void mixStretched(int first, const std::vector<int>& next, const std::shared_ptr<DecodedSound>& sound,
                      Mix mix) const;
    std::vector<Segment> segments_;
};

}  // namespace engine
