// Test and benchmark programs read the committed resources where they lie, before main runs; the
// game's own programs look for installed ones instead.

#include "engine/FileUtils.h"

namespace {

const bool kSearchPathSet = [] {
    engine::FileUtils::getInstance().setSearchPaths({TAIKO_RESOURCE_DIR});
    return true;
}();

}  // namespace
