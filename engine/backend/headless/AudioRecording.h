#pragma once
// What the headless sound output would have played, mixed into one WAV file: every stretch of
// a sound played without interruption is a segment with its start on the virtual clock, its
// position in the sound and its volume.

#include <limits>
#include <map>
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
    /// at `volume` (0 to 1) and `pan` (−1 to 1); returns its index for `end`.
    int begin(const std::string& path, double start, double offset, float volume, float pan, bool loop);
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
    };
    std::vector<Segment> segments_;
};

}  // namespace engine
