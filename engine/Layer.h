#pragma once
// A full-screen container: ignores its anchor for positioning, anchor (0, 0), content size = the
// director's visible size. Screens are layers.

#include "engine/Node.h"

namespace engine {

class Layer : public Node {
  public:
    static RefPtr<Layer> create();
    bool init() override;

  protected:
    Layer();
};

}  // namespace engine
