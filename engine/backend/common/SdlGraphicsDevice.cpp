/*
 * Draws textured and plain triangle batches through an SDL_Renderer and keeps the textures under
 * numeric ids. A frame runs from beginFrame through setClip and drawTriangles to endFrame, with
 * readPixels before endFrame. drawTriangles converts the vertices into scratch_; a hardware
 * renderer gets the batch in one call, while for a software one uprightQuad and shownPart read the
 * same scratch_ to find quads that can be blitted, filled or drawn under a narrower clip. The
 * alpha values kept with each texture serve its white copy and the search for clear areas.
 */
#include "engine/backend/common/SdlGraphicsDevice.h"

#include <algorithm>
#include <cmath>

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
        case BlendMode::Premultiplied:  // converted to straight colours by the renderer
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Textures are kept as ARGB8888, the format SDL's software blitters and GPU drivers handle fastest.
SDL_Texture* makeTexture(SDL_Renderer* renderer, int width, int height, const uint8_t* rgba, bool linear) {
    // The caller owns the result and destroys it; null means SDL could not create it. The pixels
    // must be tightly packed, width * 4 bytes a row.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    std::vector<uint8_t> argb(size_t(width) * height * 4);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), width * 4);
    SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
    SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer* renderer, int maxTextureSize)
    : renderer_(renderer), maxTextureSize_(maxTextureSize) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Decides in drawTriangles between one geometry call for the whole batch and the quad-by-quad
    // path.
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The renderer itself is not destroyed here and has to outlive this object, since destroying an
// SDL renderer frees its textures as well.
SdlGraphicsDevice::~SdlGraphicsDevice() {
    for (auto& [id, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
        if (entry.white) SDL_DestroyTexture(entry.white);
    }
}

TextureId SdlGraphicsDevice::createTexture(const Image& image) {
    // 0 reports failure, and drawTriangles reads the same 0 as "no texture", so a failed picture's
    // id draws plain coloured triangles.
    if (!image.isValid() || image.width > maxTextureSize_ || image.height > maxTextureSize_) return 0;
    Entry entry;
    entry.texture = makeTexture(renderer_, image.width, image.height, image.pixels.data(), true);
    if (!entry.texture) return 0;
    entry.width = image.width;
    entry.height = image.height;
    // Alpha stays in main memory because whiteTexture and shownPart need it later, and a static
    // texture cannot be read back.
    entry.alpha.resize(size_t(image.width) * image.height);
    for (size_t i = 0; i < entry.alpha.size(); ++i) entry.alpha[i] = image.pixels[i * 4 + 3];
    entry.opaque = std::all_of(entry.alpha.begin(), entry.alpha.end(), [](uint8_t a) { return a == 255; });
    // Ids count upwards and are not handed out again after destroyTexture, so a stale id finds
    // nothing instead of another picture.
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
    // Remembered as well as applied, because the white copy may be built later and takes its
    // filter from here.
    it->second.linear = linear;
    SDL_ScaleMode mode = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_SetTextureScaleMode(it->second.texture, mode);
    if (it->second.white) SDL_SetTextureScaleMode(it->second.white, mode);
}

// Returns a copy of the picture with every colour white and the alpha unchanged, built on first
// use and then owned by the entry. Vertex colours can only darken a texture, so whitening needs
// this second one. Null when SDL cannot create it; the next call tries again.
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
    // Drops whatever clip the previous frame ended with, which would otherwise carry over into
    // this one.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

// Draws one batch with a single texture and blend mode, keeping the order of the indices. An
// unknown texture id draws nothing. With whiteOpacity set, the picture's shape is drawn in white
// and the vertex colours count only through their alpha.
void SdlGraphicsDevice::drawTriangles(TextureId texture, BlendMode blend, const Vertex* vertices,
                                      int vertexCount, const int* indices, int indexCount,
                                      std::optional<float> whiteOpacity) {
    SDL_Texture* sdlTexture = nullptr;
    const Entry* entry = nullptr;
    int texW = 0, texH = 0;
    if (texture != 0) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return;
        sdlTexture = whiteOpacity ? whiteTexture(it->second) : it->second.texture;
        if (!sdlTexture) return;
        entry = &it->second;
        texW = it->second.width;
        texH = it->second.height;
        // An opaque picture at full vertex alpha covers what lies below whatever the blending, and
        // copying it is a plain memory copy for the software renderer.
        const bool solid =
            it->second.opaque && blend == BlendMode::Normal && (!whiteOpacity || *whiteOpacity >= 1.f) &&
            std::all_of(vertices, vertices + vertexCount, [](const Vertex& v) { return v.color.a == 255; });
        SDL_SetTextureBlendMode(sdlTexture, toSdl(solid ? BlendMode::Opaque : blend));
    } else {
        // Without a texture, SDL takes the blending from the renderer's draw state, for geometry
        // and for filled rectangles alike.
        SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
    }
    scratch_.resize(size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& s = scratch_[size_t(i)];
        s.position = {v.x, v.y};
        if (whiteOpacity) {
            // The opacity scales the vertex alpha and the 0.5 rounds it: 255 at 0.5 is 127.5 and
            // becomes 128. The clamp keeps the result within a byte.
            float a = float(v.color.a) * std::clamp(*whiteOpacity, 0.f, 1.f);
            s.color = {255, 255, 255, uint8_t(a + 0.5f)};
        } else {
            s.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        }
        s.tex_coord = {v.u, v.v};
    }
    if (!software_) {
        SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), vertexCount, indices, indexCount);
        return;
    }
    // The software rasteriser fills triangles pixel by pixel; upright quads of one colour go through
    // its much faster rectangle fills and blits instead, in the same order.
    pending_.clear();
    // Draws the triangles gathered so far. It has to run before a quad is drawn on its own, or
    // triangles that come earlier in the batch would end up on top of it.
    auto flush = [&] {
        if (!pending_.empty())
            SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), vertexCount, pending_.data(),
                               int(pending_.size()));
        pending_.clear();
    };
    // Clear texels leave the target as it is under blending and adding, so a quad of a picture
    // that is mostly clear is filled only around what it shows.
    const bool clearKeeps = entry && (blend == BlendMode::Normal || blend == BlendMode::Additive);
    // Each step takes six indices for a quad or up to three for a loose triangle. A quad that
    // neither helper accepts goes into pending_ as two triangles, in two steps.
    for (int i = 0; i < indexCount;) {
        SDL_FRect dst;
        SDL_Rect src;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Rect shown;
        SDL_Rect within{0, 0, 0, 0};
        const bool upright =
            i + 6 <= indexCount && uprightQuad(indices + i, vertexCount, texW, texH, dst, src, flip, within);
        // Both helpers demand the same index pattern, upright edges and upright texture cut, so
        // what arrives here is a quad whose corners differ in colour. A blit has one colour for
        // the whole quad, so it stays geometry but under a clip.
        if (!upright && i + 6 <= indexCount && clearKeeps &&
            shownPart(indices + i, vertexCount, *entry, shown)) {
            flush();
            SDL_Rect clip;
            const bool clipped = SDL_RenderIsClipEnabled(renderer_);
            if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
            // The narrower clip must also respect the caller's. When nothing is left, the quad is
            // skipped, but its six indices are still consumed below.
            if (!SDL_RectEmpty(&shown) && (!clipped || SDL_IntersectRect(&shown, &clip, &shown))) {
                SDL_RenderSetClipRect(renderer_, &shown);
                SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), vertexCount, indices + i, 6);
                // The caller's clip comes back at once, as later triangles of the batch depend on
                // it.
                SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
            }
            i += 6;
        } else if (upright) {
            flush();
            // The first corner speaks for the whole quad, because uprightQuad accepts only four
            // equal colours.
            const SDL_Color c = scratch_[size_t(indices[i])].color;
            if (sdlTexture) {
                // A quad cut between texels is blitted from the whole texels around it, clipped to
                // where the quad lies.
                SDL_Rect clip;
                const bool clipped = SDL_RenderIsClipEnabled(renderer_);
                if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
                // A non-empty within is uprightQuad's sign that dst was enlarged to whole texels
                // and needs clipping back.
                const bool cut = !SDL_RectEmpty(&within);
                bool visible = true;
                if (cut) {
                    SDL_Rect area = within;
                    visible = !clipped || SDL_IntersectRect(&within, &clip, &area);
                    if (visible) SDL_RenderSetClipRect(renderer_, &area);
                }
                if (visible) {
                    // Blits know no vertex colours, so the colour goes through the texture's
                    // modulation. That setting stays with the texture, hence the reset to 255
                    // after the copy.
                    SDL_SetTextureColorMod(sdlTexture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(sdlTexture, c.a);
                    if (flip == SDL_FLIP_NONE)
                        SDL_RenderCopyF(renderer_, sdlTexture, &src, &dst);
                    else
                        SDL_RenderCopyExF(renderer_, sdlTexture, &src, &dst, 0.0, nullptr, flip);
                    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(sdlTexture, 255);
                }
                if (cut) SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
            } else {
                // An opaque fill needs no blending, which makes it a plain memory fill.
                const bool opaque = blend == BlendMode::Normal && c.a == 255;
                if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer_, &dst);
                // Later quads and triangles of this batch may be translucent and rely on the
                // batch's own blending.
                if (opaque) SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
            }
            i += 6;
        } else {
            int n = std::min(3, indexCount - i);
            pending_.insert(pending_.end(), indices + i, indices + i + n);
            i += n;
        }
    }
    flush();
}

// Tests whether six indices form an axis-aligned quad of one colour and turns it into a target
// rectangle, a texel rectangle and a flip. The caller must ensure that six indices can be read.
// With texW 0 only dst is set. After false, the outputs are not to be used.
bool SdlGraphicsDevice::uprightQuad(const int* idx, int vertexCount, int texW, int texH, SDL_FRect& dst,
                                    SDL_Rect& src, SDL_RendererFlip& flip, SDL_Rect& within) const {
    // The renderer emits quads as (b, b+1, b+2, b, b+2, b+3) over corners bottom-left, bottom-right,
    // top-right, top-left.
    const int b = idx[0];
    if (b < 0 || b + 3 >= vertexCount || idx[1] != b + 1 || idx[2] != b + 2 || idx[3] != b ||
        idx[4] != b + 2 || idx[5] != b + 3)
        return false;
    const SDL_Vertex* v = scratch_.data() + b;
    auto same = [](const SDL_Color& l, const SDL_Color& r) {
        return l.r == r.r && l.g == r.g && l.b == r.b && l.a == r.a;
    };
    if (!same(v[0].color, v[1].color) || !same(v[0].color, v[2].color) || !same(v[0].color, v[3].color))
        return false;
    const SDL_FPoint p0 = v[0].position, p1 = v[1].position, p2 = v[2].position, p3 = v[3].position;
    // Compares exactly, so even a slightly rotated quad is left to the rasteriser. Quads without
    // width or height are turned away too.
    if (p0.y != p1.y || p1.x != p2.x || p2.y != p3.y || p3.x != p0.x || p0.x == p1.x || p0.y == p3.y)
        return false;
    dst = {std::min(p0.x, p1.x), std::min(p0.y, p3.y), std::abs(p1.x - p0.x), std::abs(p3.y - p0.y)};
    if (texW == 0) return true;

    const SDL_FPoint t0 = v[0].tex_coord, t1 = v[1].tex_coord, t2 = v[2].tex_coord, t3 = v[3].tex_coord;
    // Beyond demanding an upright cut, this rules out a zero-wide or zero-high one, by which kx
    // and ky would divide.
    if (t0.x != t3.x || t1.x != t2.x || t0.y != t1.y || t2.y != t3.y || t0.x == t1.x || t0.y == t3.y)
        return false;
    float sx0 = std::min(t0.x, t1.x) * float(texW), sx1 = std::max(t0.x, t1.x) * float(texW);
    float sy0 = std::min(t0.y, t3.y) * float(texH), sy1 = std::max(t0.y, t3.y) * float(texH);
    // Mirrored means that texture and screen run in opposite directions. With x from 10 to 50 and
    // u from 1 to 0, the picture is flipped; if both run backwards, it is not.
    const bool mirrorX = (t1.x < t0.x) != (p1.x < p0.x);
    const bool mirrorY = (t3.y > t0.y) != (p3.y > p0.y);
    flip = SDL_RendererFlip((mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0));
    // Blits take whole texels only: a cut between texels takes the whole texels around it, drawn
    // as much larger as they are and clipped to the quad. (The software renderer's triangles
    // misplace one half of such a quad, and crash on some.)
    auto whole = [](float f) { return std::abs(f - std::round(f)) < 0.01f; };
    within = {0, 0, 0, 0};
    if (!whole(sx0) || !whole(sx1) || !whole(sy0) || !whole(sy1)) {
        // The 0.01 keeps float noise from pulling in an extra texel: 3.995 counts as 4, not 3.
        const float wx0 = std::floor(sx0 + 0.01f), wx1 = std::ceil(sx1 - 0.01f);
        const float wy0 = std::floor(sy0 + 0.01f), wy1 = std::ceil(sy1 - 0.01f);
        const float kx = dst.w / (sx1 - sx0), ky = dst.h / (sy1 - sy0);
        const SDL_FRect exact = dst;
        // Suppose texels 2.5 to 6.25 fill 7.5 pixels from x = 10. Then kx is 2, the whole texels
        // are 2 to 7, and dst becomes 10 pixels wide from x = 9, with within covering 10 to 18.
        // Mirrored, the texture's right end lies on the left, so the 0.75 texel added there moves
        // dst to 8.5 instead.
        dst.x -= (mirrorX ? wx1 - sx1 : sx0 - wx0) * kx;
        dst.y -= (mirrorY ? wy1 - sy1 : sy0 - wy0) * ky;
        dst.w = (wx1 - wx0) * kx;
        dst.h = (wy1 - wy0) * ky;
        const int x0 = int(std::lround(exact.x)), y0 = int(std::lround(exact.y));
        within = {x0, y0, int(std::lround(exact.x + exact.w)) - x0, int(std::lround(exact.y + exact.h)) - y0};
        // A quad from 10.1 to 10.4 rounds to no width, and an empty within would read as "not
        // cut". One pixel outside the target keeps the sign and shows nothing.
        if (SDL_RectEmpty(&within)) within = {-2, -2, 1, 1};
        sx0 = wx0, sx1 = wx1, sy0 = wy0, sy1 = wy1;
    }
    src = {int(std::lround(sx0)), int(std::lround(sy0)), int(std::lround(sx1 - sx0)),
           int(std::lround(sy1 - sy0))};
    return true;
}

// Finds the screen area in which a quad shows anything but clear texels. False means the shape
// does not fit and shown is unset; true with an empty shown means there is nothing to draw. Unlike
// uprightQuad it lets the corner colours differ.
bool SdlGraphicsDevice::shownPart(const int* idx, int vertexCount, const Entry& entry,
                                  SDL_Rect& shown) const {
    const int b = idx[0];
    if (b < 0 || b + 3 >= vertexCount || idx[1] != b + 1 || idx[2] != b + 2 || idx[3] != b ||
        idx[4] != b + 2 || idx[5] != b + 3)
        return false;
    const SDL_Vertex* v = scratch_.data() + b;
    const SDL_FPoint p0 = v[0].position, p1 = v[1].position, p3 = v[3].position;
    const SDL_FPoint t0 = v[0].tex_coord, t1 = v[1].tex_coord, t3 = v[3].tex_coord;
    if (p0.y != p1.y || v[1].position.x != v[2].position.x || v[2].position.y != p3.y || p3.x != p0.x ||
        p0.x == p1.x || p0.y == p3.y)
        return false;
    if (t0.x != v[3].tex_coord.x || t1.x != v[2].tex_coord.x || t0.y != t1.y || v[2].tex_coord.y != t3.y ||
        t0.x == t1.x || t0.y == t3.y)
        return false;
    // Texels the quad samples, and the part of them that is not clear.
    const float u0 = t0.x * float(entry.width), u1 = t1.x * float(entry.width);
    const float w0 = t0.y * float(entry.height), w3 = t3.y * float(entry.height);
    // Widened to whole texels and clamped to the picture, since the bounds index the alpha array
    // below. In a picture 64 wide, u from 0.1 to 0.5 spans 6.4 to 32 and gives columns 6 up to,
    // but not including, 32.
    const int cx0 = std::max(0, int(std::floor(std::min(u0, u1))));
    const int cx1 = std::min(entry.width, int(std::ceil(std::max(u0, u1))));
    const int cy0 = std::max(0, int(std::floor(std::min(w0, w3))));
    const int cy1 = std::min(entry.height, int(std::ceil(std::max(w0, w3))));
    // The bounds start out crossed, so a scan that meets only clear texels leaves maxX below minX,
    // which is tested further down.
    int minX = cx1, maxX = cx0 - 1, minY = cy1, maxY = cy0 - 1;
    // The alpha is not changed after createTexture, so a result stays valid for the texture's
    // life. Pieces past the stored 64 are scanned again on each draw.
    const auto known = std::find_if(entry.shown.begin(), entry.shown.end(), [&](const Entry::Shown& s) {
        return s.x0 == cx0 && s.y0 == cy0 && s.x1 == cx1 && s.y1 == cy1;
    });
    if (known != entry.shown.end()) {
        minX = known->minX, minY = known->minY, maxX = known->maxX, maxY = known->maxY;
    } else {
        for (int y = cy0; y < cy1; ++y) {
            const uint8_t* row = entry.alpha.data() + size_t(y) * size_t(entry.width);
            for (int x = cx0; x < cx1; ++x) {
                if (row[x] == 0) continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
        // A texture drawn in ever new pieces keeps only its first ones.
        if (entry.shown.size() < 64) entry.shown.push_back({cx0, cy0, cx1, cy1, minX, minY, maxX, maxY});
    }
    if (maxX < minX) {
        shown = {0, 0, 0, 0};
        return true;
    }
    // Texel edges to pixels, with a margin for the rasteriser's rounding.
    const float sx = (p1.x - p0.x) / (u1 - u0), sy = (p3.y - p0.y) / (w3 - w0);
    // With u from 0 to 32 on x from 100 to 164, sx is 2. Visible columns 4 to 9 then cover 108 to
    // 120, the + 1 taking in the last column's far edge. A margin of 4 makes that 104 to 124.
    const float xa = p0.x + (float(minX) - u0) * sx, xb = p0.x + (float(maxX + 1) - u0) * sx;
    const float ya = p0.y + (float(minY) - w0) * sy, yb = p0.y + (float(maxY + 1) - w0) * sy;
    const float margin = 2.f + std::ceil(std::max(std::abs(sx), std::abs(sy)));
    // A mirrored quad has a negative scale, which puts xa to the right of xb; min and max restore
    // the order.
    const int x0 = int(std::floor(std::min(xa, xb) - margin)), x1 = int(std::ceil(std::max(xa, xb) + margin));
    const int y0 = int(std::floor(std::min(ya, yb) - margin)), y1 = int(std::ceil(std::max(ya, yb) + margin));
    shown = {x0, y0, x1 - x0, y1 - y0};
    return true;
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

// Call this before endFrame, as presenting leaves the back buffer's contents undefined. The
// caller's clip is lifted for the read and put back afterwards.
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
    // SDL reports an empty rectangle when clipping is off, so that case is restored as no clip.
    SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&clip) ? nullptr : &clip);
    return image;
}

}  // namespace engine
