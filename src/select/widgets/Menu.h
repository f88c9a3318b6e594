#pragma once
// The game's menu: the engine menu, kept with its own touch listener so that rows inside a
// scrolling list can stop swallowing touches and let the list under them follow the finger too.

#include <vector>

#include "engine/Menu.h"

namespace my {

class Menu : public engine::Menu {
  public:
    static engine::RefPtr<Menu> create() { return createWithArray({}); }
    static engine::RefPtr<Menu> createWithArray(const std::vector<engine::MenuItem*>& items);
    static engine::RefPtr<Menu> createWithItem(engine::MenuItem* item) { return createWithArray({item}); }
    template <class... I>
    static engine::RefPtr<Menu> create(I*... items) {
        return createWithArray({static_cast<engine::MenuItem*>(items)...});
    }
    template <class... I>
    static engine::RefPtr<Menu> create(const engine::RefPtr<I>&... items) {
        return createWithArray({static_cast<engine::MenuItem*>(items.get())...});
    }

  protected:
    Menu() = default;
};

}  // namespace my
