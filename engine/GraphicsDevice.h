#pragma once
// Drawing primitives a back end offers the renderer. Coordinates are output pixels, y down.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

/// Decoded picture: RGBA8, straight (not premultiplied) alpha, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    /// True when the picture has pixels and `pixels` holds exactly width × height × 4 bytes.
    bool isValid() const {
        return width > 0 && height > 0 && pixels.size() == size_t(width) * size_t(height) * 4;
    }
};

/// How a colour c with alpha a lands on the destination d. Normal: c a + d (1 − a). Premultiplied:
/// vertex colours are premultiplied by their alpha, c + d (1 − a) (sprites and draw nodes then
/// scale their colour by their opacity too); the renderer turns them into straight colours, so a
/// device never sees this mode.
enum class BlendMode { Normal, Additive, Multiply, Opaque, Premultiplied };

struct Vertex {
    float x = 0.f;
    float y = 0.f;
    Color4B color;
    float u = 0.f;  ///< texture coordinates 0..1
    float v = 0.f;
};

/// Texture handle owned by the device; 0 means "no texture" (plain colour).
using TextureId = uint32_t;

class GraphicsDevice {
  public:
    GraphicsDevice();
    virtual ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    /// Number unique to this device for the whole run (never reused), so that holders of a
    /// `TextureId` can tell whether the device that made it still exists.
    uint64_t serial() const { return serial_; }
    /// The living device with `serial`, or null once it has been destroyed.
    static GraphicsDevice* find(uint64_t serial);

    /// Copies `image` into a new device texture (linear filtering); 0 when the image is not valid
    /// or larger than `maxTextureSize()`. The device owns the texture until `destroyTexture`.
    virtual TextureId createTexture(const Image& image) = 0;
    /// Frees a texture of this device; unknown ids are ignored.
    virtual void destroyTexture(TextureId id) = 0;
    /// Linear (smooth) or nearest (pixelated) sampling when the texture is scaled.
    virtual void setTextureFilter(TextureId id, bool linear) = 0;
    /// Largest texture edge the device accepts, in pixels.
    virtual int maxTextureSize() const = 0;

    /// Size of the output in pixels.
    virtual Size outputSize() const = 0;
    /// Starts a frame: no clip, the whole output filled with `clear`.
    virtual void beginFrame(Color4B clear) = 0;
    /// Draws indexed triangles. With `whiteOpacity` set, the texture's shape is drawn white with
    /// that opacity (0..1) instead of its colours (the white silhouette effect).
    virtual void drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, std::optional<float> whiteOpacity) = 0;
    /// Restricts drawing to `clip` (output pixels), or removes the restriction.
    virtual void setClip(std::optional<RectI> clip) = 0;
    /// Finishes the frame and shows it (presents the window).
    virtual void endFrame() = 0;
    /// The output as drawn so far (after `endFrame`, the finished frame). Exact on the headless
    /// back end; a window back buffer may be undefined once presented.
    virtual Image readPixels() = 0;

  private:
    uint64_t serial_;
};

}  // namespace engine
