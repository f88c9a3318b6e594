#include "engine/backend/common/SdlGraphicsDevice.h"

#include <algorithm>

namespace engine {

namespace {

SDL_BlendMode toSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Normal:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, int width, int height, const uint8_t* rgba, bool linear) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer* renderer, int maxTextureSize)
    : renderer_(renderer), maxTextureSize_(maxTextureSize) {}

SdlGraphicsDevice::~SdlGraphicsDevice() {
    for (auto& [id, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
        if (entry.white) SDL_DestroyTexture(entry.white);
    }
}

TextureId SdlGraphicsDevice::createTexture(const Image& image) {
    if (image.width <= 0 || image.height <= 0 || image.width > maxTextureSize_ ||
        image.height > maxTextureSize_ || image.pixels.size() < size_t(image.width) * image.height * 4)
        return 0;
    Entry entry;
    entry.texture = makeTexture(renderer_, image.width, image.height, image.pixels.data(), true);
    if (!entry.texture) return 0;
    entry.width = image.width;
    entry.height = image.height;
    entry.alpha.resize(size_t(image.width) * image.height);
    for (size_t i = 0; i < entry.alpha.size(); ++i) entry.alpha[i] = image.pixels[i * 4 + 3];
    TextureId id = nextId_++;
    textures_.emplace(id, std::move(entry));
    return id;
}

void SdlGraphicsDevice::destroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    if (it->second.white) SDL_DestroyTexture(it->second.white);
    textures_.erase(it);
}

void SdlGraphicsDevice::setTextureFilter(TextureId id, bool linear) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    it->second.linear = linear;
    SDL_ScaleMode mode = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_SetTextureScaleMode(it->second.texture, mode);
    if (it->second.white) SDL_SetTextureScaleMode(it->second.white, mode);
}

SDL_Texture* SdlGraphicsDevice::whiteTexture(Entry& entry) {
    if (!entry.white) {
        std::vector<uint8_t> rgba(entry.alpha.size() * 4, 255);
        for (size_t i = 0; i < entry.alpha.size(); ++i) rgba[i * 4 + 3] = entry.alpha[i];
        entry.white = makeTexture(renderer_, entry.width, entry.height, rgba.data(), entry.linear);
    }
    return entry.white;
}

Size SdlGraphicsDevice::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

void SdlGraphicsDevice::beginFrame(Color4B clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlGraphicsDevice::drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                                      int vertexCount, const int* indices, int indexCount,
                                      std::optional<float> whiteOpacity) {
    SDL_Texture* sdlTexture = nullptr;
    if (texture != 0) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return;
        sdlTexture = whiteOpacity ? whiteTexture(it->second) : it->second.texture;
        if (!sdlTexture) return;
        SDL_SetTextureBlendMode(sdlTexture, toSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
    }
    scratch_.resize(size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& s = scratch_[size_t(i)];
        s.position = {v.x, v.y};
        if (whiteOpacity) {
            float a = float(v.color.a) * std::clamp(*whiteOpacity, 0.f, 1.f);
            s.color = {255, 255, 255, uint8_t(a + 0.5f)};
        } else {
            s.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        }
        s.tex_coord = {v.u, v.v};
    }
    SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), vertexCount, indices, indexCount);
}

void SdlGraphicsDevice::setClip(std::optional<RectI> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL treats an empty clip rectangle as "no clipping"; keep an empty clip empty.
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlGraphicsDevice::endFrame() {
    SDL_RenderPresent(renderer_);
}

Image SdlGraphicsDevice::readPixels() {
    Image image;
    Size size = outputSize();
    image.width = int(size.width);
    image.height = int(size.height);
    image.pixels.assign(size_t(image.width) * image.height * 4, 0);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4);
    SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&clip) ? nullptr : &clip);
    return image;
}

}  // namespace engine
