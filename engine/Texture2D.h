#pragma once
// A picture the renderer can draw. It keeps its pixels (for pixel queries and to rebuild the
// device texture on a new device); the device texture is made on first use.

#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "engine/GraphicsDevice.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D : public Ref {
  public:
    /// A texture holding `image`; empty when the image has no pixels or a wrong buffer size.
    static RefPtr<Texture2D> create(Image image);
    /// A texture without pixels (zero wide and high), standing for a picture too large for the
    /// device: it draws nothing, and a zero width is how the play screen tells such a picture.
    static RefPtr<Texture2D> createUndrawable();

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    /// Size in pixels.
    Size getContentSize() const { return {float(image_.width), float(image_.height)}; }
    const Image& getImage() const { return image_; }
    /// Pixel at (`x`, `y`), y down from the top row; transparent black outside the picture.
    Color4B getPixel(int x, int y) const;

    /// Linear (smooth) or nearest (pixelated) sampling when scaled. Linear by default.
    void setLinearFilter(bool linear);
    bool isLinearFilter() const { return linear_; }
    void setAntiAliasTexParameters() { setLinearFilter(true); }
    void setAliasTexParameters() { setLinearFilter(false); }

    /// Replaces the picture (labels re-rendering their text); the device copy is rebuilt. An image
    /// that is not `isValid()` is ignored.
    void updateImage(Image image);

    /// The cache key this texture was loaded under, empty for textures made in code.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }
    /// Factor the picture was reduced by when it was loaded (1 when kept at full size).
    float getLoadScale() const { return loadScale_; }
    void setLoadScale(float scale) { loadScale_ = scale; }

    /// The texture's id on `device`, creating it there first if needed; 0 when the device refuses
    /// it (for example larger than its maximum size).
    TextureId getDeviceId(GraphicsDevice& device) const;

  protected:
    explicit Texture2D(Image image) : image_(std::move(image)) {}
    ~Texture2D() override;

  private:
    void releaseDeviceTexture() const;

    Image image_;
    std::string path_;
    float loadScale_ = 1.f;
    bool linear_ = true;
    mutable uint64_t deviceSerial_ = 0;
    mutable TextureId deviceId_ = 0;
};

}  // namespace engine
