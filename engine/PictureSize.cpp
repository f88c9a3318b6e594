#include "engine/PictureSize.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {

// The caller has checked that the bytes exist, and `count` is at most 4. Each byte goes through
// uint8_t because a signed char of 0xFF would otherwise set all the higher bits.
uint32_t bigEndian(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

uint32_t littleEndian(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Takes 64-bit values so that an unsigned 32-bit field above INT32_MAX is refused here instead of
// turning negative in the int.
std::optional<PictureSize> sized(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

// The first frame header (SOF0 to SOF15 but the table markers C4, C8 and CC) among the segments.
std::optional<PictureSize> jpegSize(std::string_view bytes) {
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
        const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image end or scan before a frame
        // The length counts its own two bytes but not the marker's two, so a length of 16 moves
        // `at` on by 18. Below 2 it could not even cover itself.
        const uint32_t length = bigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Height ends at `at + 6` and width at `at + 8`, so nine bytes are needed where the
            // loop has checked four.
            if (at + 9 > bytes.size()) return std::nullopt;
            return sized(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

// The decoder makes the first frame it can start, at the frame's own size, which may exceed the
// screen's; the larger of the two is counted. A frame whose code size is out of range or with an
// empty edge is passed over just after that byte, and so are bytes that start no block.
std::optional<PictureSize> gifSize(std::string_view bytes) {
    const int64_t screenWidth = littleEndian(bytes, 6, 2);
    const int64_t screenHeight = littleEndian(bytes, 8, 2);
    constexpr uint8_t kMaxCodeSize = 12;
    auto colourTable = [&](size_t flagsAt) -> size_t {
        const uint8_t flags = static_cast<uint8_t>(bytes[flagsAt]);
        return flags & 0x80 ? 3u << ((flags & 0x07) + 1) : 0;
    };
    auto skipSubBlocks = [&](size_t at) {
        while (at < bytes.size() && bytes[at] != 0) at += 1 + static_cast<uint8_t>(bytes[at]);
        return at + 1;
    };
    size_t at = bytes.size() >= 13 ? 13 + colourTable(10) : bytes.size();
    while (at < bytes.size()) {
        const uint8_t block = static_cast<uint8_t>(bytes[at]);
        if (block == 0x21) {  // an extension: its label, then sub-blocks
            at = skipSubBlocks(at + 2);
        } else if (block == 0x2C && at + 10 <= bytes.size()) {  // a frame
            const int64_t width = littleEndian(bytes, at + 5, 2);
            const int64_t height = littleEndian(bytes, at + 7, 2);
            const size_t codeSizeAt = at + 10 + colourTable(at + 9);
            if (codeSizeAt >= bytes.size()) break;
            if (static_cast<uint8_t>(bytes[codeSizeAt]) <= kMaxCodeSize && width > 0 && height > 0)
                return sized(std::max(width, screenWidth), std::max(height, screenHeight));
            at = codeSizeAt + 1;
        } else if (block == 0x3B) {
            break;  // the trailer
        } else {
            ++at;
        }
    }
    return sized(screenWidth, screenHeight);
}

}  // namespace

std::optional<PictureSize> readPictureSize(std::string_view bytes) {
    if (bytes.size() >= 24 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n" && bytes.substr(12, 4) == "IHDR")
        return sized(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
    if (bytes.size() >= 4 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xD8)
        return jpegSize(bytes);
    if (bytes.size() >= 10 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a"))
        return gifSize(bytes);
    if (bytes.size() >= 26 && bytes.substr(0, 2) == "BM") {
        // The old 12-byte header has 16-bit sizes; the later ones 32-bit, a negative height
        // meaning rows stored top down.
        if (littleEndian(bytes, 14, 4) == 12)
            return sized(littleEndian(bytes, 18, 2), littleEndian(bytes, 20, 2));
        const int32_t height = static_cast<int32_t>(littleEndian(bytes, 22, 4));
        return sized(static_cast<int32_t>(littleEndian(bytes, 18, 4)),
                     std::llabs(static_cast<int64_t>(height)));
    }
    return std::nullopt;
}

}  // namespace engine
