#pragma once
// The root of a screen. Ignores its anchor for positioning; its content size is the visible size.

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static RefPtr<Scene> create();
    bool init() override;

  protected:
    Scene();
};

}  // namespace engine
