#pragma once
// The bundled demo songs in a new player's chart folder. A first start on a nearly full disk must
// not leave empty charts or cut music behind for good, so the copy is made whole beside the
// folder before it takes the folder's place, and a bundled file later found cut short is copied
// again.

#include <filesystem>

class DemoSongs {
  public:
    /// Makes the chart folder `folder` (which does not exist yet) holding a copy of the bundled
    /// songs below `bundled` (best-result files left out): copied into a temporary folder beside
    /// it, checked file by file, then renamed to `folder`. When the copy cannot be made whole,
    /// `folder` is made empty. False when not even that folder could be made.
    static bool createChartFolder(const std::filesystem::path& bundled, const std::filesystem::path& folder);

    /// Copies again every bundled file that `folder` holds empty or cut short: a file of the same
    /// name and place whose bytes are a proper beginning of the bundled file's. Nothing else of
    /// `folder` is touched: other files, files the player changed and files that are missing stay
    /// as they are. Returns the number of files copied again.
    static int repair(const std::filesystem::path& bundled, const std::filesystem::path& folder);
};
