/*
 * Queues a frame's quads, triangles and callbacks, then draws them in global z order, merging
 * neighbours that share their state. Queuing copies the geometry into common vertex and index
 * arrays, where each triangle command remembers its range, and makes premultiplied colours
 * straight. `render` projects the vertices into one batch, which `flush` sends whenever the
 * texture, blend or effect changes, a callback is due or the clip moves. The queue outlives
 * `render`, so `clear` has to run before the next frame's commands are added.
 */
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/Texture2D.h"

namespace engine {

namespace {

// Divides the alpha back out, rounding to nearest: red 64 at alpha 128 gives (64 * 255 + 64) / 128
// = 128. The alpha must not be 0; a channel larger than its alpha is capped at 255.
Color4B unpremultiplied(const Color4B& c) {
    auto lift = [&](uint8_t v) { return uint8_t(std::min(255, (v * 255 + c.a / 2) / c.a)); };
    return {lift(c.r), lift(c.g), lift(c.b), c.a};
}

// Premultiplied colours over straight-alpha textures blend like their straight equivalents
// (c / a with alpha a). A clear vertex has no hue of its own: it takes that of the first vertex
// that has one, so a fade to transparent black keeps its colour instead of darkening.
BlendMode toStraight(BlendMode blend, Vertex* vertices, size_t count) {
    if (blend != BlendMode::Premultiplied) return blend;
    Color4B clear{0, 0, 0, 0};
    for (size_t i = 0; i < count; ++i) {
        // Red (128, 0, 0, 128) fading to (0, 0, 0, 0) becomes (255, 0, 0, 128) fading to (255, 0,
        // 0, 0), so only the alpha changes along the way. If every vertex is clear, they all stay
        // black.
        if (vertices[i].color.a > 0) {
            clear = unpremultiplied(vertices[i].color);
            clear.a = 0;
            break;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Color4B& c = vertices[i].color;
        c = c.a == 0 ? clear : unpremultiplied(c);
    }
    // The vertices no longer suit the mode they came with, so the caller must store this one. It
    // also lets them share a batch with commands queued as Normal.
    return BlendMode::Normal;
}

}  // namespace

// Each corner is mapped on its own, so a rotated or skewed node keeps its shape.
void Quad::setCorners(const AffineTransform& nodeToWorld, const Rect& rect) {
    pos[0] = nodeToWorld.apply({rect.getMinX(), rect.getMinY()});
    pos[1] = nodeToWorld.apply({rect.getMaxX(), rect.getMinY()});
    pos[2] = nodeToWorld.apply({rect.getMaxX(), rect.getMaxY()});
    pos[3] = nodeToWorld.apply({rect.getMinX(), rect.getMaxY()});
}

// Corner 0 is bottom-left while picture y grows downwards, so the bottom corners take the larger
// v. A cell from x 32 to 64 in a picture 128 wide gives u 0.25 to 0.5. Both picture dimensions
// must be non-zero.
void Quad::setTextureCell(const Rect& cell, const Size& pictureSize) {
    const float u0 = cell.getMinX() / pictureSize.width, u1 = cell.getMaxX() / pictureSize.width;
    const float v0 = cell.getMinY() / pictureSize.height, v1 = cell.getMaxY() / pictureSize.height;
    uv[0] = {u0, v1}, uv[1] = {u1, v1}, uv[2] = {u1, v0}, uv[3] = {u0, v0};
}

void Quad::setColor(const Color4B& c) {
    for (Color4B& corner : color) corner = c;
}

// 65025 is 255 * 255, which undoes two byte factors at once: colour 200, tint 255 and opacity 128
// give 200 * 255 * 128 / 65025 = 100 when premultiplied, and 200 otherwise, where the opacity
// reaches only the alpha.
Color4B vertexColor(const Color4B& color, const Color3B& tint, uint8_t opacity, BlendMode blend) {
    const int scale = blend == BlendMode::Premultiplied ? opacity : 255;
    return {uint8_t(color.r * tint.r * scale / 65025), uint8_t(color.g * tint.g * scale / 65025),
            uint8_t(color.b * tint.b * scale / 65025), uint8_t(color.a * opacity / 255)};
}

void Renderer::clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    customs_.clear();
}

void Renderer::setProjection(const AffineTransform& worldToPixels) {
    projection_ = worldToPixels;
}

void Renderer::addQuad(float globalZ, const Texture2D* texture, BlendMode blend, const Quad& quad,
                       const Effect& effect) {
    Command c;
    c.globalZ = globalZ;
    c.order = uint32_t(commands_.size());
    c.texture = texture;
    c.effect = effect;
    c.firstVertex = uint32_t(vertices_.size());
    c.vertexCount = 4;
    c.firstIndex = uint32_t(indices_.size());
    c.indexCount = 6;
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({quad.pos[i].x, quad.pos[i].y, quad.color[i], quad.uv[i].x, quad.uv[i].y});
    // The pointer is taken after the vertices are added, since growing `vertices_` may move them.
    c.blend = toStraight(blend, &vertices_[c.firstVertex], 4);
    // Two triangles sharing the diagonal from corner 0 to corner 2. The indices count from the
    // command's own first vertex; `render` shifts them to their place in the batch.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
    commands_.push_back(c);
}

void Renderer::addTriangles(float globalZ, const Texture2D* texture, BlendMode blend,
                            std::span<const Vertex> vertices, std::span<const int> indices,
                            const Effect& effect) {
    // Past this point the command has a first vertex to point at and something to draw.
    if (vertices.empty() || indices.empty()) return;
    Command c;
    c.globalZ = globalZ;
    c.order = uint32_t(commands_.size());
    c.texture = texture;
    c.effect = effect;
    c.firstVertex = uint32_t(vertices_.size());
    c.vertexCount = uint32_t(vertices.size());
    c.firstIndex = uint32_t(indices_.size());
    c.indexCount = uint32_t(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    c.blend = toStraight(blend, &vertices_[c.firstVertex], vertices.size());
    commands_.push_back(c);
}

void Renderer::addCustom(float globalZ, CustomCommand command) {
    Command c;
    c.globalZ = globalZ;
    c.order = uint32_t(commands_.size());
    // An index of 0 or more is what marks the command as a callback for `render`.
    c.custom = int(customs_.size());
    customs_.push_back(std::move(command));
    commands_.push_back(c);
}

void Renderer::render(GraphicsDevice& device) {
    device_ = &device;
    drawCalls_ = 0;
    scissorEnabled_ = false;
    device.setClip(bounds_);
    order_.resize(commands_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    // Compares z alone, so commands of equal z keep their submission order only because the sort
    // below is stable.
    auto byZ = [&](uint32_t l, uint32_t r) { return commands_[l].globalZ < commands_[r].globalZ; };
    // A frame already in global-z order (usually all of one z) keeps submission order unsorted.
    if (!std::is_sorted(order_.begin(), order_.end(), byZ))
        std::stable_sort(order_.begin(), order_.end(), byZ);
    for (uint32_t index : order_) {
        const Command& c = commands_[index];
        if (c.custom >= 0) {
            // What was gathered so far must reach the device first, or it would cover what the
            // callback draws.
            flush(device);
            customs_[size_t(c.custom)](*this, device);
            continue;
        }
        // With an empty batch the remembered state is left over from an earlier one and forces no
        // flush.
        if (!batchVertices_.empty() &&
            (c.texture != batchTexture_ || c.blend != batchBlend_ || !(c.effect == batchEffect_)))
            flush(device);
        batchTexture_ = c.texture;
        batchBlend_ = c.blend;
        batchEffect_ = c.effect;
        // A second quad in the batch starts at base 4, so its indices 0, 1, 2, 0, 2, 3 become 4,
        // 5, 6, 4, 6, 7.
        int base = int(batchVertices_.size());
        for (uint32_t i = 0; i < c.vertexCount; ++i) {
            Vertex v = vertices_[c.firstVertex + i];
            Vec2 p = projection_.apply({v.x, v.y});
            v.x = p.x;
            v.y = p.y;
            batchVertices_.push_back(v);
        }
        for (uint32_t i = 0; i < c.indexCount; ++i)
            batchIndices_.push_back(base + indices_[c.firstIndex + i]);
    }
    flush(device);
    // Comes after the last flush, which still needs the clip. A scissor that a callback left on is
    // dropped here too.
    if (scissorEnabled_ || bounds_) device.setClip(std::nullopt);
    scissorEnabled_ = false;
    lastCommandCount_ = int(commands_.size());
    lastDrawCalls_ = drawCalls_;
    device_ = nullptr;
}

void Renderer::flush(GraphicsDevice& device) {
    if (batchVertices_.empty()) return;
    TextureId id = batchTexture_ ? batchTexture_->getDeviceId(device) : 0;
    // A texture the device could not take is left out rather than drawn as a plain quad.
    if (!batchTexture_ || id != 0) {
        std::optional<float> white;
        if (batchEffect_.program == Effect::Program::WhiteSilhouette) white = batchEffect_.opacity;
        device.drawTriangles(id, batchBlend_, batchVertices_.data(), int(batchVertices_.size()),
                             batchIndices_.data(), int(batchIndices_.size()), white);
        ++drawCalls_;
    }
    // Emptied even when the draw was left out, or these vertices would be drawn with the next
    // batch's texture.
    batchVertices_.clear();
    batchIndices_.clear();
}

// Takes the vertices by value because their colours and positions are converted in place before
// they become the batch.
void Renderer::drawTriangles(const Texture2D* texture, BlendMode blend, std::vector<Vertex> vertices,
                             const std::vector<int>& indices, const Effect& effect) {
    if (!device_ || vertices.empty() || indices.empty()) return;
    flush(*device_);
    batchTexture_ = texture;
    batchBlend_ = toStraight(blend, vertices.data(), vertices.size());
    batchEffect_ = effect;
    for (Vertex& v : vertices) {
        const Vec2 p = projection_.apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
    }
    batchVertices_ = std::move(vertices);
    batchIndices_ = indices;
    flush(*device_);
}

// The size comes from the rounded edges and is not rounded by itself: 10.4 to 20.6 gives x 10 and
// width 21 - 10 = 11.
RectI Renderer::toPixels(const Rect& world) const {
    Rect r = projection_.applyToRect(world);
    int x0 = int(std::lround(r.getMinX()));
    int y0 = int(std::lround(r.getMinY()));
    int x1 = int(std::lround(r.getMaxX()));
    int y1 = int(std::lround(r.getMaxY()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// While the scissor is off the rectangle is only remembered; enabling it applies the latest one.
void Renderer::setScissorRect(const Rect& world) {
    scissorRect_ = world;
    if (scissorEnabled_) applyScissor();
}

void Renderer::setScissorEnabled(bool enabled) {
    if (enabled == scissorEnabled_) return;
    scissorEnabled_ = enabled;
    if (!device_) return;
    if (enabled) {
        applyScissor();
    } else {
        // Triangles gathered under the scissor must be drawn before the clip widens to the bounds
        // again.
        flush(*device_);
        device_->setClip(bounds_);
    }
}

// Flushes before touching the clip, because the waiting triangles belong to the old one.
void Renderer::applyScissor() {
    if (!device_) return;
    flush(*device_);
    RectI clip = toPixels(scissorRect_);
    if (bounds_) {
        // Keeps the scissor inside the bounds: 10 to 60 within 40 to 100 leaves x 40 and width 20.
        // Ranges that do not meet give a width or height of 0, never a negative one.
        const int x0 = std::max(clip.x, bounds_->x), y0 = std::max(clip.y, bounds_->y);
        const int x1 = std::min(clip.x + clip.w, bounds_->x + bounds_->w);
        const int y1 = std::min(clip.y + clip.h, bounds_->y + bounds_->h);
        clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    device_->setClip(clip);
}

}  // namespace engine
