#pragma once
// GraphicsDevice over an SDL_Renderer: the window's GPU renderer or the headless software one.

#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "engine/GraphicsDevice.h"

namespace engine {

class SdlGraphicsDevice : public GraphicsDevice {
  public:
    /// Draws through `renderer`, which the caller owns and destroys after this device.
    SdlGraphicsDevice(SDL_Renderer* renderer, int maxTextureSize);
    ~SdlGraphicsDevice() override;

    TextureId createTexture(const Image& image) override;
    void destroyTexture(TextureId id) override;
    void setTextureFilter(TextureId id, bool linear) override;
    int maxTextureSize() const override { return maxTextureSize_; }

    Size outputSize() const override;
    void beginFrame(Color4B clear) override;
    void drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, std::optional<float> whiteOpacity) override;
    void setClip(std::optional<RectI> clip) override;
    void endFrame() override;
    /// Reads the current target. Exact on the software renderer, whose surface outlives
    /// presenting; a window's back buffer may be undefined after `endFrame`.
    Image readPixels() override;

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Texture* white = nullptr;  ///< made on first silhouette draw from `alpha`
        std::vector<uint8_t> alpha;
        int width = 0;
        int height = 0;
        bool linear = true;
        bool opaque = false;  ///< every texel has full alpha
        /// Texel rectangles drawn before and the box of their texels that are not clear: the
        /// same cells come back every frame.
        struct Shown {
            int x0, y0, x1, y1;          ///< the texels sampled, ends excluded
            int minX, minY, maxX, maxY;  ///< maxX < minX when all are clear
        };
        mutable std::vector<Shown> shown;
    };
    SDL_Texture* whiteTexture(Entry& entry);
    /// Whether the six indices at `idx` form an upright quad of one colour; gives its destination,
    /// source rectangle and mirroring. A quad cut between texels gets the whole texels around the
    /// cut, a destination grown to match and, in `within`, the pixels to clip it to (else empty).
    bool uprightQuad(const int* idx, int vertexCount, int texW, int texH, SDL_FRect& dst, SDL_Rect& src,
                     SDL_RendererFlip& flip, SDL_Rect& within) const;

    /// Whether the six indices at `idx` form an axis-aligned quad; gives the output pixels its
    /// texels that are not clear can reach (empty when all are clear).
    bool shownPart(const int* idx, int vertexCount, const Entry& entry, SDL_Rect& shown) const;

    SDL_Renderer* renderer_;
    int maxTextureSize_;
    std::unordered_map<TextureId, Entry> textures_;
    TextureId nextId_ = 1;
    bool software_ = false;
    std::vector<SDL_Vertex> scratch_;
    std::vector<int> pending_;
};

}  // namespace engine
