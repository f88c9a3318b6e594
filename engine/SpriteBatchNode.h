#pragma once
// A node that groups sprites of one texture. The renderer batches neighbouring quads of a texture
// anyway; this node only carries the texture for its children.

#include <string>

#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace engine {

class SpriteBatchNode : public Node {
  public:
    /// A batch over picture `file` (through the texture cache); empty when it cannot be loaded.
    /// `capacity` is a hint for the number of children.
    static RefPtr<SpriteBatchNode> create(const std::string& file, size_t capacity = 29);
    /// A batch over `texture` (retained); empty when it is null.
    static RefPtr<SpriteBatchNode> createWithTexture(Texture2D* texture, size_t capacity = 29);

    Texture2D* getTexture() const { return texture_.get(); }

  protected:
    SpriteBatchNode() = default;

  private:
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
