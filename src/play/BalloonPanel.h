#pragma once
// What shows while a balloon or potato is being hit: the player character holding it ("PLAYERCHAR_
// BALLOON", tag 17) in place of the usual one, a count panel (tag 18) and the hits still needed
// (tag 19); a burst potato also shows its bonus in the middle of the screen.

#include <cstdint>

#include "engine/Node.h"
#include "fx/Actor.h"

class BalloonPanel {
  public:
    /// The first hit on a balloon (`potato` false) or potato: the holding character replaces
    /// `player`. Returns it (none without the part's picture).
    static Actor* start(engine::Node& screen, bool potato, engine::Node* player);
    /// Shows the count panel and `left` hits still needed (made on first use).
    static void showCount(engine::Node& screen, bool potato, int32_t left);
    /// A hit that did not burst it: the holder flinches for 0.15 s.
    static void shake(Actor* holder);
    /// The hit that burst it: the count goes, a potato's `bonus` shows, the holder jumps and then
    /// gives the place back to `player`.
    static void burst(engine::Node& screen, Actor* holder, bool potato, int32_t bonus, engine::Node* player);
    /// Its time ran out unburst: everything of it goes at once and `player` is back.
    static void end(engine::Node& screen, engine::Node* player);
};
