#pragma once
// Small helpers the play screen's pictures share: theme scale and points, part sheets and cells.

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "fx/LabelAtlasExt.h"
#include "theme/ThemeReader.h"

namespace art {

/// The theme's part record.
const ImageParts& part(ThemePart which);
/// Columns and rows of a part's grid, at least 1 each.
int columns(const ImageParts& part);
int rows(const ImageParts& part);
/// The window size in design units.
engine::Size window();
/// A theme point (y from the top) on the screen (y up): (x × sx, window height − y × sy).
engine::Vec2 screenPoint(engine::Vec2 themePoint);
/// The texture of a part's file, or empty when it has none or it does not load.
engine::RefPtr<engine::Texture2D> texture(const ImageParts& part);
/// A sprite of the whole picture of `which`, scaled (sx, sy) at its position; empty without file.
engine::RefPtr<engine::Sprite> placedSprite(ThemePart which);

/// Whether a part's digit sheet is a plain strip of ten digits (else it is the character sheet
/// that converted text addresses).
bool isDigitStrip(const ImageParts& part);
/// `number` as a part's label shows it: plain digits on a digit strip, else converted text.
std::string numberText(const ImageParts& part, int number);
/// A number label of `part` showing `text` as given: cells of the sheet size ÷ grid, the first
/// cell "0" on a digit strip, else cell 0; spacing `spacing`. Empty when the sheet does not load.
engine::RefPtr<LabelAtlasExt> numberLabel(const ImageParts& part, const std::string& text, float spacing);
/// A cell's size of a part's sheet (picture size ÷ grid); zero when it does not load.
engine::Size cellSize(const ImageParts& part);

}  // namespace art
