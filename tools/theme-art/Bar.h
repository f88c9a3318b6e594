#pragma once
// One cell of a gauge sheet: six tiles of width `tile` (start, middle, end below the clear line,
// then start, middle, end above it). The readers cut each tile with a small inset and stretch
// it, so middle tiles are uniform across their width.

#include "Canvas.h"

namespace art {

void barCell(Canvas& c, double x, double y, double tile, double height, Rgb lower, Rgb upper);

}  // namespace art
