#pragma once
// The combo counter: consecutive great and good judgements, and the highest run of the play.

#include <algorithm>
#include <cstdint>

struct Combo {
    int32_t count = 0;
    int32_t max = 0;

    void increment() {
        ++count;
        max = std::max(max, count);
    }
    void reset() { count = 0; }
};
