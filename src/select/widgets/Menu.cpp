/*
 * Creates a menu through the inherited initialiser and returns null when that fails.
 */
#include "select/widgets/Menu.h"

namespace my {

engine::RefPtr<Menu> Menu::createWithArray(const std::vector<engine::MenuItem*>& items) {
    engine::RefPtr<Menu> menu(new Menu);
    return menu->initWithArray(items) ? menu : nullptr;
}

}  // namespace my
