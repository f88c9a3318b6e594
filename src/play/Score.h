#pragma once
// The score counter of a play: points of judged notes and long notes. Each gain lands in the
// total 0.4 s after it was made (the time its rising number takes on screen).

#include <cstdint>
#include <functional>
#include <vector>

class Score {
  public:
    static constexpr double kLandingDelay = 0.4;  ///< seconds from a gain to the total

    /// Takes the course's SCOREINIT and SCOREDIFF when SCOREINIT is above 0 (both, even a
    /// SCOREDIFF of 0); else keeps 300 and 100.
    void setCourse(int32_t courseScoreInit, int32_t courseScoreDiff);
    /// Points of a judged note: `judge` 0 great, 1 good (any other value gives 0); `combo` the
    /// combo after the note; `big` for the second hit of a big note; `gogo` in gogo time.
    int32_t pointsFor(int judge, int32_t combo, bool big, bool gogo) const;
    /// Queues the points of a judged note; returns them (0 adds nothing).
    int32_t addScore(int judge, int32_t combo, bool big, bool gogo);
    /// Queues a gain of `points`.
    void addScore(int32_t points);
    /// Adds `points` to the total at once.
    void addScoreCallback(int32_t points);
    /// Moves the queued gains on by `dt` seconds; those whose delay has passed land.
    void update(double dt);
    /// Back to a total of 0 with nothing queued (the course's values kept).
    void reset();

    int32_t total = 0;
    int32_t scoreInit = 300;
    int32_t scoreDiff = 100;
    /// Called with the old and new total whenever a gain lands; and with each new gain.
    std::function<void(int32_t oldTotal, int32_t newTotal)> onTotal;
    std::function<void(int32_t points)> onGain;

  private:
    struct Gain {
        int32_t points;
        double age;
    };
    std::vector<Gain> pending_;
};
