#pragma once
// The recent hit errors the hit-error bar shows: the last 30, each fading out over 3 s of real
// time, and their running mean.

#include <cstdint>
#include <deque>

class HitErrorTrail {
  public:
    static constexpr int kKept = 30;
    static constexpr double kFadeSeconds = 3.0;

    struct Hit {
        double error;  ///< ms, negative when early
        double age;    ///< seconds since the hit
    };

    /// A new hit; the oldest goes when 30 are held.
    void add(double errorMs);
    /// Ages every hit by `dt` seconds.
    void advance(double dt);
    /// Oldest first.
    const std::deque<Hit>& hits() const { return hits_; }
    /// 1 for a new hit down to 0 once it is 3 s old.
    static double opacityOf(const Hit& hit);
    /// Mean error of the hits held (faded ones too: the mean stays until newer hits replace
    /// them); 0 with none.
    double mean() const;
    bool empty() const { return hits_.empty(); }

  private:
    std::deque<Hit> hits_;
};
