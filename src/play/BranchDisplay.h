#pragma once
// The branch in force on the lane: its own lane picture over the plain lane, its name at the
// lane's right end, and a short slide when it changes (a higher branch rises into the lane from
// below, a lower one comes down from above). Pictures are the theme's "BRANCH_NORMAL",
// "BRANCH_EXPERT" and "BRANCH_MASTER"; a branch whose part has no picture shows its name alone.

#include <array>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "fx/ScissorLayer.h"
#include "play/BranchChoice.h"

class BranchDisplay : public engine::Node {
  public:
    /// Seconds the slide of a change takes.
    static constexpr float kSlideTime = 0.25f;

    /// The display of the normal branch, clipped to the lane ("SFIELD").
    static engine::RefPtr<BranchDisplay> create();
    bool init() override;

    /// Shows `branch`: at once, or sliding in from the side of the one shown before.
    void show(Branch branch, bool slide);
    Branch shown() const { return shown_; }

  protected:
    BranchDisplay() = default;

  private:
    /// The lane picture of `branch` with its name, or a bare node with the name.
    engine::RefPtr<engine::Node> makeLane(Branch branch) const;

    engine::RefPtr<ScissorLayer> clip_;
    std::array<engine::RefPtr<engine::Node>, kBranchCount> lanes_;
    std::array<engine::Vec2, kBranchCount> places_{};
    float slideHeight_ = 0.f;
    Branch shown_ = Branch::Normal;
};
