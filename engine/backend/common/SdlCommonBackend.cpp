/*
 * Turns encoded pictures into RGBA pixels, writes such pixels out as PNG and hands text to a
 * rasterizer. Decoding passes a row of gates before any pixel is copied: the size the header
 * claims, the walk over PNG chunks, then the size SDL_image really produced. A refused picture
 * leaves the output image untouched.
 */
#include "engine/backend/common/SdlCommonBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/PictureSize.h"
#include "engine/backend/common/TextRasterizer.h"

namespace engine {

namespace {

// Most significant byte first, whatever the host's order: 00 00 01 02 gives 258.
uint32_t bigEndian32(const uint8_t* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}

// False for a PNG with a chunk cut short by the end of its bytes: the decoder keeps reading past
// the end and never returns.
bool pngChunksFit(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Other formats pass, since the walk below only understands PNG chunks.
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        return true;
    size_t at = sizeof kSignature;
    // A chunk takes 12 bytes besides its data: length, type and checksum. `at` never passes the
    // end, so the subtraction cannot wrap.
    while (bytes.size() - at >= 12) {
        const uint64_t length = bigEndian32(bytes.data() + at);
        const bool end = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
        // Added in 64 bits, so a length near 2^32 cannot wrap to a small sum.
        if (length + 12 > bytes.size() - at) return false;
        if (end) return true;
        // A 13-byte IHDR moves `at` from 8 to 33.
        at += size_t(length) + 12;
    }
    // Without an IEND, 1 to 11 bytes left over are a chunk cut short.
    return at == bytes.size();
}

}  // namespace

SdlCommonBackend::SdlCommonBackend() : text_(std::make_unique<TextRasterizer>()) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlCommonBackend::~SdlCommonBackend() {
    IMG_Quit();
}

bool SdlCommonBackend::decodeImage(const std::vector<uint8_t>& bytes, Image& out) {
    // The decoder allocates what the header claims before it reads a pixel.
    const std::optional<PictureSize> size =
        readPictureSize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!size || !isDecodable(*size)) return false;
    if (!pngChunksFit(bytes)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return false;
    // The 1 makes SDL_image close `rw`, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return false;
    // Should the header walk ever misjudge, the picture is still refused before its copies are made.
    if (!isDecodable({loaded->w, loaded->h})) {
        SDL_FreeSurface(loaded);
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(size_t(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Row by row, because the surface's pitch may exceed width * 4.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.pixels.data() + size_t(y) * out.width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool SdlCommonBackend::encodePng(const Image& image, const std::string& path) {
    if (!image.isValid()) return false;
    // The surface borrows the image's pixels, so freeing it leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool SdlCommonBackend::renderText(const std::string& text, const TextStyle& style, Image& out) {
    return text_->render(text, style, out);
}

}  // namespace engine
