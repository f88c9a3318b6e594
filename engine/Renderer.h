#pragma once
// The frame's render command queue. Nodes add commands while they are visited; `render` sorts them
// by global z (then by order of submission), merges neighbouring triangle commands that share a
// texture, blend mode and effect into one device draw, and runs custom commands in their place.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Geometry.h"
#include "engine/GraphicsDevice.h"

namespace engine {

class Texture2D;

/// Program a textured command is drawn with. `WhiteSilhouette` draws the texture's shape white
/// with the float opacity `opacity` (0..1) times the vertex alpha.
struct Effect {
    enum class Program { None, WhiteSilhouette };
    Program program = Program::None;
    float opacity = 1.f;
    bool operator==(const Effect&) const = default;
};

/// Four world-space corners of a textured or plain quad. Order: bottom-left, bottom-right,
/// top-right, top-left (as seen on screen before any flip). `uv` are texture coordinates 0..1.
struct Quad {
    Vec2 pos[4];
    Color4B color[4];
    Vec2 uv[4];

    /// Places the quad over the node-space rectangle `rect`, mapped to world space by `nodeToWorld`.
    void setCorners(const AffineTransform& nodeToWorld, const Rect& rect);
    /// Shows `cell` (picture pixels, y down) of a picture of `pictureSize` pixels, upright.
    void setTextureCell(const Rect& cell, const Size& pictureSize);
    /// Gives all four corners `c`.
    void setColor(const Color4B& c);
};

/// The colour a node gives a vertex: `color` times the node's displayed colour `tint` and its
/// displayed `opacity` (bytes). With `BlendMode::Premultiplied` the colour channels are scaled by
/// the opacity as well, as that mode expects.
Color4B vertexColor(const Color4B& color, const Color3B& tint, uint8_t opacity, BlendMode blend);

class Renderer {
  public:
    /// Called at render time with the renderer (for scissor calls) and the device it draws on.
    using CustomCommand = std::function<void(Renderer&, GraphicsDevice&)>;

    /// Empties the queue for a new frame (keeps the projection).
    void clear();
    /// World (y up) to output pixels (y down), including letter-box offset and scale. Set by the
    /// director every frame.
    void setProjection(const AffineTransform& worldToPixels);
    const AffineTransform& getProjection() const { return projection_; }
    /// Output pixels all drawing stays inside (a letter-boxed window's design area), or none for
    /// the whole output. Set by the director every frame.
    void setBounds(std::optional<RectI> pixels) { bounds_ = pixels; }

    /// Queues a quad. `texture` may be null for a plain coloured quad; the texture must stay alive
    /// until `render` returns.
    void addQuad(float globalZ, const Texture2D* texture, BlendMode blend, const Quad& quad,
                 const Effect& effect = {});
    /// Queues world-space triangles (`indices` into `vertices`, three per triangle; `u`/`v` of each
    /// vertex are texture coordinates 0..1 and ignored when `texture` is null). Both are copied.
    void addTriangles(float globalZ, const Texture2D* texture, BlendMode blend,
                      std::span<const Vertex> vertices, std::span<const int> indices,
                      const Effect& effect = {});
    /// Queues a callback that runs at its place in the sorted order.
    void addCustom(float globalZ, CustomCommand command);

    /// Sorts, batches and draws the queue on `device`. Leaves the scissor disabled afterwards.
    void render(GraphicsDevice& device);

    /// Scissor state, usable from custom commands during `render`. The rectangle is in world
    /// space; the device clips to its projection in pixels. Nesting is the caller's business:
    /// save `isScissorEnabled`/`getScissorRect`, set the intersection, draw, restore.
    bool isScissorEnabled() const { return scissorEnabled_; }
    Rect getScissorRect() const { return scissorRect_; }
    void setScissorRect(const Rect& world);
    void setScissorEnabled(bool enabled);

    /// For custom commands during `render`: draws world-space triangles at once, over what came
    /// before the command and under what comes after it, inside the current scissor. Nothing
    /// happens outside `render`.
    void drawTriangles(const Texture2D* texture, BlendMode blend, std::vector<Vertex> vertices,
                       const std::vector<int>& indices, const Effect& effect = {});

    /// Projects a world rectangle to the smallest pixel rectangle covering it.
    RectI toPixels(const Rect& world) const;

    /// Figures of the last `render`: commands queued and device draw calls made.
    int getCommandCount() const { return lastCommandCount_; }
    int getDrawCallCount() const { return lastDrawCalls_; }

  private:
    struct Command {
        float globalZ = 0.f;
        uint32_t order = 0;
        const Texture2D* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        Effect effect;
        uint32_t firstVertex = 0;  ///< into vertices_ (world space)
        uint32_t vertexCount = 0;
        uint32_t firstIndex = 0;  ///< into indices_, relative to firstVertex
        uint32_t indexCount = 0;
        int custom = -1;  ///< index into customs_, or -1 for triangles
    };

    void flush(GraphicsDevice& device);
    void applyScissor();

    AffineTransform projection_;
    std::optional<RectI> bounds_;
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<CustomCommand> customs_;
    std::vector<uint32_t> order_;  ///< command indices in drawing order, kept between frames

    // Batch being gathered during render, in pixels.
    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    const Texture2D* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    Effect batchEffect_;
    GraphicsDevice* device_ = nullptr;

    bool scissorEnabled_ = false;
    Rect scissorRect_;
    int lastCommandCount_ = 0;
    int lastDrawCalls_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
