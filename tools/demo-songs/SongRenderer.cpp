/*
 * Walks a song bar by bar, splits the pattern text into one token per eighth, and turns tokens
 * into synth voice calls that add samples to the caller's Mix. Drums and arpeggio plucks are
 * played as they are read. Melody, bass and pad notes are held in members, possibly over several
 * bars, and played when something ends them, because their voices need a duration. The voices
 * share one noise generator, so the order of calls affects the samples. The mixdown runs last,
 * after the held notes are released.
 */
#include "SongRenderer.h"

#include <cmath>
#include <sstream>

namespace demo {

namespace {

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string token; in >> token;) out.push_back(token);
    return out;
}

// Degrees count from 0 and may run past the scale, but must not be negative. Degree 8 in major is
// octave 1, entry 1, so 12 + 2 = 14 semitones.
int scaleStep(const Song& song, int degree) {
    const int* scale = song.minor ? kMinor : kMajor;
    const int octave = degree / 7;
    return scale[degree % 7] + 12 * octave;
}

// A melody token such as "^1", "_7#" or "5b" to a MIDI pitch; −1 when it is no note.
int melodyPitch(const Song& song, const std::string& token) {
    // Octave marks come before the digit, accidentals after it. With tonic 60 in major, "_7#"
    // gives 60 − 12 + 11 + 1 = 60.
    int octave = 0;
    size_t i = 0;
    for (; i < token.size() && (token[i] == '^' || token[i] == '_'); ++i) octave += token[i] == '^' ? 1 : -1;
    if (i >= token.size() || token[i] < '1' || token[i] > '7') return -1;
    int pitch = song.tonic + 12 * octave + scaleStep(song, token[i] - '1');
    for (++i; i < token.size(); ++i) {
        if (token[i] == '#')
            ++pitch;
        else if (token[i] == 'b')
            --pitch;
        else
            return -1;
    }
    return pitch;
}

// Chord tones (root, third, fifth) as semitones above the tonic, from "4", "5M" or "2m".
bool chordTones(const Song& song, const std::string& token, int tones[3]) {
    if (token.empty() || token[0] < '1' || token[0] > '7') return false;
    const int degree = token[0] - '1';
    // Steps of two scale degrees build the triad, so "5" in minor gives 7, 10, 14. A suffix
    // overrides the scale: "5M" there gives 7, 11, 14.
    tones[0] = scaleStep(song, degree);
    tones[1] = scaleStep(song, degree + 2);
    tones[2] = scaleStep(song, degree + 4);
    if (token.size() > 1) {
        if (token[1] == 'M')
            tones[1] = tones[0] + 4;
        else if (token[1] == 'm')
            tones[1] = tones[0] + 3;
        else
            return false;
        tones[2] = tones[0] + 7;
    }
    return true;
}

// A sustained line of notes ("." holds) across bars: melody and bass.
struct HeldNote {
    int pitch = -1;
    double start = 0.0;
};

// Held notes and noise state carry over from bar to bar, so bars must be rendered in order. Song
// and mix are kept by reference and must outlive the object.
class Renderer {
  public:
    Renderer(const Song& song, Mix& mix)
        : song_(song), mix_(mix), bars_(layoutBars(song)), noise_(song.oggSerial) {}

    // Needs at least one bar, since the count-in reads the first and the releases read the last.
    // An unreadable token makes it return early, leaving the mix partly filled and not normalised.
    bool run(std::string& error) {
        countIn();
        for (size_t b = 0; b < bars_.size(); ++b) {
            if (!renderBar(b, error)) return false;
        }
        // Notes still held here have not been played yet. They must reach the mix before finish
        // derives reverb and level from it.
        endLead(bars_.back().end);
        endBass(bars_.back().end);
        endPad(bars_.back().end);
        mix_.finish(0.8f);
        return true;
    }

  private:
    const Section& sectionOf(size_t b) const { return song_.sections[bars_[b].section]; }

    void countIn() {
        const Bar& first = bars_.front();
        const double beat = 60.0 / first.parts.front().bpm;
        for (int i = 1; i <= 4; ++i) {
            // At 120 bpm with the first bar at 2.0 s, sticks fall at 1.5, 1.0 and 0.5 s, and the
            // one at 0.0 is dropped. i = 4 is the earliest stroke and the loudest.
            const double t = first.start - i * beat;
            if (t >= 0.05) playDrum(mix_, noise_, Drum::Stick, t, i == 4 ? 1.0f : 0.8f);
        }
    }

    bool renderBar(size_t b, std::string& error) {
        const Bar& bar = bars_[b];
        const Section& section = sectionOf(b);
        const int eighths = eighthsIn(bar.beats);
        const std::string where =
            song_.folder + " " + section.name + " bar " + std::to_string(bar.indexInSection);

        const std::string& drumText = barDrums(song_, bar);
        const std::vector<std::string> drums = tokens(drumText);
        const std::vector<std::string> melody = tokens(cycled(section.melody, bar.indexInSection));
        const std::vector<std::string> bass = tokens(cycled(section.bass, bar.indexInSection));
        for (const std::vector<std::string>* line : {&drums, &melody, &bass}) {
            // An empty line is allowed and leaves its part silent; otherwise it must fill the bar
            // exactly, for instance with 8 tokens in 4/4.
            if (!line->empty() && static_cast<int>(line->size()) != eighths) {
                error = where + ": expected " + std::to_string(eighths) + " tokens";
                return false;
            }
        }

        // Two gogo sections in a row get this crash once, at the start of the first.
        const bool gogoStart = section.gogo && bar.indexInSection == 0 &&
                               (bar.section == 0 || !song_.sections[bar.section - 1].gogo);
        if (gogoStart) playDrum(mix_, noise_, Drum::Crash, bar.start, 1.0f);
        const float drumLevel = section.gogo ? 1.0f : 0.85f;
        for (int e = 0; e < static_cast<int>(drums.size()); ++e) {
            const std::string& token = drums[e];
            int half = 0;
            for (char c : token) {
                // Characters before the colon sound together on the eighth, those after it a
                // sixteenth later. "kh:h" as third token puts kick and hat on beat 1.0 and another
                // hat on 1.25.
                if (c == ':') {
                    half = 1;
                    continue;
                }
                const double t = bar.timeAt(e * 0.5 + half * 0.25);
                const float accent = (half == 0 && e == 0) ? 1.0f : 0.85f;
                switch (c) {
                    case 'k':
                        playDrum(mix_, noise_, Drum::Kick, t, drumLevel);
                        break;
                    case 's':
                        playDrum(mix_, noise_, Drum::Snare, t, drumLevel * (half ? 0.7f : accent));
                        break;
                    case 'h':
                        playDrum(mix_, noise_, Drum::HatClosed, t, drumLevel * (e % 2 ? 0.7f : 1.0f));
                        break;
                    case 'o':
                        playDrum(mix_, noise_, Drum::HatOpen, t, drumLevel);
                        break;
                    case 'c':
                        playDrum(mix_, noise_, Drum::Crash, t, drumLevel);
                        break;
                    case 't':
                        playDrum(mix_, noise_, Drum::Tom, t, drumLevel);
                        break;
                    case '-':
                        break;
                    default:
                        error = where + ": unknown drum " + std::string(1, c);
                        return false;
                }
            }
        }

        int chord[3] = {0, 0, 0};
        const std::string& chordText = cycled(section.chords, bar.indexInSection);
        const bool hasChord = chordTones(song_, chordText, chord);
        if (!hasChord && !chordText.empty() && chordText != "-") {
            error = where + ": bad chord " + chordText;
            return false;
        }
        // An unchanged chord text leaves the pad ringing, so bars with "1", "1", "4" give one
        // two-bar pad and then a new one. endPad empties padChord_, which lets the next block
        // start the new chord.
        if (!hasChord || chordText != padChord_ || !section.pad) endPad(bar.start);
        if (hasChord && section.pad && padChord_.empty()) {
            padChord_ = chordText;
            padStart_ = bar.start;
            std::copy(chord, chord + 3, padTones_);
        }

        if (melody.empty()) endLead(bar.start);
        for (int e = 0; e < static_cast<int>(melody.size()); ++e) {
            const std::string& token = melody[e];
            // The held note is a member, so a hold at the start of a bar extends the note from the
            // bar before.
            if (token == ".") continue;
            const double t = bar.timeAt(e * 0.5);
            endLead(t);
            if (token == "-") continue;
            const int pitch = melodyPitch(song_, token);
            if (pitch < 0) {
                error = where + ": bad melody note " + token;
                return false;
            }
            lead_ = HeldNote{pitch, t};
        }

        // Folds the root into pitches 36 to 47: tonic 60 with chord "5" gives 67 % 12 = 7, so 43.
        // A bass note held by "." keeps its old pitch when the chord changes.
        const int bassRoot = 36 + ((song_.tonic + chord[0]) % 12);
        if (bass.empty() || !hasChord) endBass(bar.start);
        for (int e = 0; hasChord && e < static_cast<int>(bass.size()); ++e) {
            const std::string& token = bass[e];
            if (token == ".") continue;
            const double t = bar.timeAt(e * 0.5);
            endBass(t);
            if (token == "R")
                bass_ = HeldNote{bassRoot, t};
            else if (token == "O")
                bass_ = HeldNote{bassRoot + 12, t};
            else if (token == "F")
                bass_ = HeldNote{bassRoot + 7, t};
            else if (token != "-") {
                error = where + ": bad bass token " + token;
                return false;
            }
        }

        if (section.arpeggio && hasChord) {
            static const int kOrder[6] = {0, 1, 2, 3, 2, 1};
            // Plucked in the pad's octave, under the melody rather than beside it.
            const int base = song_.tonic - 12;
            for (int e = 0; e < eighths; ++e) {
                // In 4/4 the bar runs root, third, fifth, octave, fifth, third, root, third. The
                // index restarts with the bar, so the figure begins on the root.
                const int step = kOrder[e % 6];
                const int pitch = base + (step == 3 ? chord[0] + 12 : chord[step]);
                playPluck(mix_, noise_, pitch, bar.timeAt(e * 0.5), e == 0 ? 1.0f : 0.75f,
                          e % 2 ? 0.5f : -0.5f);
            }
        }
        return true;
    }

    void endLead(double t) {
        // The 0.02 s taken off separates repeated notes. Clearing the pitch afterwards makes a
        // second call without a new note do nothing.
        if (lead_.pitch >= 0)
            playLead(mix_, noise_, song_.leadTimbre, lead_.pitch, lead_.start, t - lead_.start - 0.02, 1.0f);
        lead_.pitch = -1;
    }

    void endBass(double t) {
        if (bass_.pitch >= 0) playBass(mix_, bass_.pitch, bass_.start, (t - bass_.start) * 0.9, 1.0f);
        bass_.pitch = -1;
    }

    void endPad(double t) {
        if (!padChord_.empty()) {
            const int base = song_.tonic - 12;
            const float pans[3] = {-0.45f, 0.45f, 0.0f};
            for (int i = 0; i < 3; ++i)
                playPad(mix_, base + padTones_[i], padStart_, t - padStart_, 1.0f, pans[i]);
            playPad(mix_, base + padTones_[0] - 12, padStart_, t - padStart_, 0.7f, 0.0f);
        }
        padChord_.clear();
    }

    const Song& song_;
    Mix& mix_;
    std::vector<Bar> bars_;
    Noise noise_;
    HeldNote lead_, bass_;
    std::string padChord_;
    double padStart_ = 0.0;
    int padTones_[3] = {0, 0, 0};
};

}  // namespace

int eighthsIn(double beats) {
    // Rounding absorbs floating-point error: 3.4999999 beats still gives 7, where truncation would
    // give 6.
    return static_cast<int>(std::lround(beats * 2.0));
}

bool renderSong(const Song& song, Mix& mix, std::string& error) {
    if (song.sections.empty()) {
        error = song.folder + ": no sections";
        return false;
    }
    return Renderer(song, mix).run(error);
}

}  // namespace demo
