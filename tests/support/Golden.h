#pragma once
// Stored pictures of whole screens: a frame passes when at most one pixel in 500 has a channel
// more than 8 off the stored one (anti-aliasing, font hinting). TAIKO_UPDATE_GOLDEN=1 stores the
// frames afresh; look at them before committing.

#include <string>

#include "engine/Backend.h"
#include "engine/GraphicsDevice.h"

namespace test {

/// Compares `actual` with tests/data/golden/NAME.png. On a difference this run's picture is written
/// to `keepAs` (for a look) and the test fails.
void expectGolden(engine::Backend& backend, const engine::Image& actual, const std::string& name,
                  const std::string& keepAs);

}  // namespace test
