#pragma once
// The drum drawn at the bottom of the play screen. Its face, a half ellipse standing on the middle
// of the picture's bottom edge, is don; everything else, on the picture or anywhere on the screen,
// is katsu; left or right of the drum's centre line decides the hand.

#include <functional>
#include <string>

#include "engine/EventListenerTouch.h"
#include "engine/Sprite.h"

class Taiko : public engine::Sprite {
  public:
    /// The drum of picture `file`; `callback` receives the side of every touch that begins
    /// (1 don left, 2 don right, 3 katsu left, 4 katsu right) and the instant it began (ms on
    /// getMillis's clock). Empty when the picture does not load.
    static engine::RefPtr<Taiko> create(const std::string& file, std::function<void(int, double)> callback);

    /// The picture's rectangle around its centre: (−w/2, −h/2, w, h).
    engine::Rect getRect() const;
    /// The side a touch at `p` hits, `p` in the drum's space relative to its centre.
    int sideAt(engine::Vec2 p) const;

    void onEnter() override;
    void onExit() override;

    std::function<void(int, double)> callback;
    /// On while the play drums itself: touches then do nothing.
    bool ignoreTouches = false;

  protected:
    Taiko() = default;

  private:
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener_;
};
