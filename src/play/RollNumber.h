#pragma once
// The number of hits shown over a roll: it starts anew with the first hit after it vanished,
// and lingers for a second after its roll ended.

class RollNumber {
  public:
    static constexpr double kLingerSeconds = 1.0;

    /// A roll hit; true when it starts a new number (its count starts from 0).
    bool hit() {
        if (shown_) return false;
        shown_ = true;
        return true;
    }
    /// The roll's end passed the judgement point.
    void rollEnded() {
        if (shown_) timer_ = kLingerSeconds;
    }
    /// Moves the linger on by `dt` seconds; the number vanishes when it runs out.
    void update(double dt) {
        if (shown_ && timer_ > 0.0 && (timer_ -= dt) <= 0.0) shown_ = false;
    }
    bool shown() const { return shown_; }

  private:
    bool shown_ = false;
    double timer_ = 0.0;  ///< seconds left; 0 while its roll goes on
};
