#pragma once
// The random song pick of song select: one of a list of songs, never one of the last five
// picked while the list has others (a short list avoids as many of the latest as it can).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

struct Song;

class RandomPick {
  public:
    /// Picks that are not repeated while the list allows.
    static constexpr size_t kNoRepeat = 5;

    /// Seeded from the system's random source.
    RandomPick();
    /// A fixed sequence, for tests.
    explicit RandomPick(uint32_t seed) : random_(seed) {}

    /// The index in `songs` of the pick, remembered as picked; −1 for an empty list.
    int pick(const std::vector<Song*>& songs);

  private:
    std::mt19937 random_;
    std::deque<const Song*> last_;  // newest first
};
