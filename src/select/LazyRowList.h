#pragma once
// The rows of a list inside a scroll container, built only near the view. Every row has a
// resting place (one pitch below the previous one) and a shift, the distance the opening of a
// list moved it by. Rows are made when they come near the view and dropped when they have left
// it and stand still, so a list of thousands of songs opens and scrolls like a short one, while
// positions, animations and taps behave as if every row existed.

#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "select/widgets/Menu.h"

class LazyRowList {
  public:
    /// Makes the row menu of index i (the list places, tags and adds it).
    using Factory = std::function<engine::RefPtr<my::Menu>(int index)>;
    /// Called after row i was made (to show the highlight, for instance).
    using Built = std::function<void(int index, my::Menu* row)>;

    /// Forgets every row (built ones are removed) and starts a list of `count` rows in `container`,
    /// the first resting at `first`, each next one `pitch` lower.
    void reset(engine::Node* container, int count, engine::Vec2 first, float pitch, Factory factory);
    void setOnBuilt(Built built) { onBuilt_ = std::move(built); }

    int size() const { return int(shifts_.size()); }
    /// The built row i, or null.
    my::Menu* row(int i) const;
    /// Where row i rests when no list is open.
    engine::Vec2 restingPlace(int i) const { return {first_.x, first_.y - pitch_ * float(i)}; }
    /// Where row i stands now: a built row's position, else its resting place moved by its shift.
    engine::Vec2 position(int i) const;
    /// The whole-unit distance row i was last moved by when a list opened (0 when closed).
    int shift(int i) const { return shifts_[i]; }
    void setShift(int i, int distance) { shifts_[i] = distance; }

    /// Builds row i at its current place when it is missing; returns it.
    my::Menu* build(int i);
    /// Makes a built row i again where it stands (its looks changed); a missing one stays missing.
    void rebuild(int i);
    /// Builds the missing rows standing within `bottom`..`top` (container y, row centres widened
    /// by `reach`) and drops built rows that stand still further than `keep` outside that band.
    void update(float bottom, float top, float reach, float keep);
    /// Rows built at the moment.
    int builtCount() const;
    /// Whether a built row is still running an animation.
    bool isMoving() const;
    /// Whether row i's centre y lies within bottom − reach .. top + reach.
    static bool near(float y, float bottom, float top, float reach) {
        return y >= bottom - reach && y <= top + reach;
    }

  private:
    engine::Node* container_ = nullptr;
    engine::Vec2 first_;
    float pitch_ = 0.f;
    Factory factory_;
    Built onBuilt_;
    std::vector<engine::RefPtr<my::Menu>> rows_;
    std::vector<int> shifts_;
};
