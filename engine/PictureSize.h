#pragma once
// The pixel size a picture file declares in its header, read before anything is decoded, so a
// file that claims 30,000 x 30,000 pixels costs nothing.

#include <optional>
#include <string_view>

namespace engine {

/// No picture with a longer edge is decoded: at four bytes a pixel it would already take a
/// gigabyte.
constexpr int kLargestDecodedPicture = 16384;

struct PictureSize {
    int width = 0;
    int height = 0;
};

/// The size in the header of a PNG, JPEG, BMP or GIF file; empty for any other bytes, a header
/// cut short or a size of zero.
std::optional<PictureSize> readPictureSize(std::string_view bytes);

}  // namespace engine
