#pragma once
// The pixel size a picture file declares in its header, read before anything is decoded, so a
// file that claims 30,000 x 30,000 pixels costs nothing.

#include <optional>
#include <string_view>

namespace engine {

/// No picture with a longer edge is decoded: at four bytes a pixel it would already take a
/// gigabyte.
constexpr int kLargestDecodedPicture = 16384;
/// Nor one of more pixels, 256 MB at four bytes a pixel: decoding holds up to three copies.
constexpr long long kLargestDecodedArea = 8192LL * 8192LL;

struct PictureSize {
    int width = 0;
    int height = 0;
};

/// Whether a picture of `size` is small enough to be decoded.
constexpr bool isDecodable(const PictureSize& size) {
    return size.width <= kLargestDecodedPicture && size.height <= kLargestDecodedPicture &&
           static_cast<long long>(size.width) * size.height <= kLargestDecodedArea;
}

/// The size in the header of a PNG, JPEG, BMP or GIF file (for a GIF the largest of its screen
/// and its frames); empty for any other bytes, a header cut short or a size of zero.
std::optional<PictureSize> readPictureSize(std::string_view bytes);

}  // namespace engine
