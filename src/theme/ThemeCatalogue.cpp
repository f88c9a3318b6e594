/*
 * Turns a part or font name into its index by a linear, case-sensitive search, with -1 for an
 * unknown name.
 */
#include "theme/ThemeCatalogue.h"

#include <algorithm>

// Stops the build when the last enumerator and the part count drift apart.
static_assert(static_cast<int>(ThemePart::CLEARMARK) == kThemePartCount - 1);

namespace {

template <size_t N>
int indexIn(const std::array<std::string_view, N>& names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

int findThemePart(std::string_view name) {
    return indexIn(kThemePartNames, name);
}

int findThemeFont(std::string_view name) {
    return indexIn(kThemeFontNames, name);
}
