#pragma once
// Writes what the theme reader holds as JSON, for `taiko-tool theme`.

#include "JsonWriter.h"
#include "theme/ThemeReader.h"

/// Every field of `theme` as one JSON object.
void writeThemeJson(const ThemeReader& theme, JsonWriter& out);
