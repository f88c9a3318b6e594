#pragma once
// One finger (or the mouse) on the screen. Locations are in world space (y up).

#include "engine/Geometry.h"

namespace engine {

class Touch {
  public:
    /// A touch that begins at `location`.
    Touch(int id, const Vec2& location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    /// Location before the last move.
    Vec2 getPreviousLocation() const { return previous_; }
    /// Location where the touch began.
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    /// Records a move to `location`.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
