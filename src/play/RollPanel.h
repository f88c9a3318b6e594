#pragma once
// The count of a roll being drummed: the "BALLOON_ROLL" panel (tag 20) with the hits of this
// roll in "NUMBER_ROLL" digits (tag 21), shown from the first hit until the roll has passed.

#include <cstdint>

#include "engine/Node.h"

class RollPanel {
  public:
    /// Shows `hits` hits of the current roll, making panel and number when they are not there.
    static void show(engine::Node& screen, int32_t hits);
    /// The roll has passed: panel and number go 1 s later (tags given up at once).
    static void finish(engine::Node& screen);
};
