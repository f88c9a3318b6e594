#pragma once
// The hit-error bar of the play screen: the last 30 hits as ticks on a scale of the bad window,
// early to the left and late to the right, over the great and good zones, each tick fading out
// over 3 s, with a marker above the bar at their mean.

#include "engine/DrawNode.h"
#include "engine/Node.h"
#include "play/HitErrorTrail.h"

namespace my {

class HitErrorBar : public engine::Node {
  public:
    /// A bar `size` design units large (its anchor the middle) for windows of `greatMs`,
    /// `goodMs` and `badMs`. It ages its ticks by the real frame time.
    static engine::RefPtr<HitErrorBar> create(double greatMs, double goodMs, double badMs, engine::Size size);

    /// A judged hit `errorMs` off its note (negative when early).
    void addHit(double errorMs);
    void update(float dt) override;

    const HitErrorTrail& trail() const { return trail_; }
    /// Where an error stands on the bar, from its left edge; errors beyond the bad window stand
    /// at the ends.
    float xOf(double errorMs) const;

  private:
    HitErrorBar(double greatMs, double goodMs, double badMs);
    bool initWithSize(engine::Size size);
    void drawZones();
    void drawTicks();

    double windows_[3];  // great, good, bad
    HitErrorTrail trail_;
    engine::RefPtr<engine::DrawNode> zones_;
    engine::RefPtr<engine::DrawNode> ticks_;
};

}  // namespace my
