#pragma once
// The game's number label: a character-sheet label whose cells may have fractional sizes, whose
// characters may overlap or spread (`spacing`, 1.0 = side by side) and whose texture cells are
// inset by 0.5 % against bleeding from their neighbours.

#include <string>
#include <vector>

#include "engine/LabelAtlas.h"

class LabelAtlasExt : public engine::LabelAtlas {
  public:
    /// `text` from sheet `path` with cells of `itemWidth` x `itemHeight` points, the first cell
    /// showing character `startChar`; empty when the sheet does not load or a cell is under 1 point.
    static engine::RefPtr<LabelAtlasExt> create(const std::string& text, const std::string& path,
                                                float itemWidth, float itemHeight, int startChar,
                                                float spacing);
    /// `text` from the label description `configFile` (a property list naming "textureFilename",
    /// relative to the list, "itemWidth", "itemHeight" and "firstChar").
    static engine::RefPtr<LabelAtlasExt> create(const std::string& text, const std::string& configFile,
                                                float spacing);
    /// A label without sheet or text.
    static engine::RefPtr<LabelAtlasExt> create();

    /// Sets the spacing factor and lays the text out again.
    void setNumberSpacing(float spacing);
    /// Stores `text` and lays it out (always, so a spacing change takes effect).
    void setString(const std::string& text) override;
    void updateAtlasValues() override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld,
              uint32_t flags) override;

    /// Cell size in points; 0 means the whole-number cell size of the base label.
    float itemWidthF = 0.f;
    float itemHeightF = 0.f;
    float spacing = 1.f;

    /// One character: its quad in node space (x, 0)..(x + w, h) and texture coordinates 0..1.
    struct CharQuad {
        float x = 0.f;
        float w = 0.f;
        float h = 0.f;
        float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    };
    const std::vector<CharQuad>& getQuads() const { return quads_; }

  protected:
    LabelAtlasExt() = default;

  private:
    float cellWidth() const { return itemWidthF > 0.f ? itemWidthF : float(itemWidth_); }
    float cellHeight() const { return itemHeightF > 0.f ? itemHeightF : float(itemHeight_); }
    int overlap() const;

    std::vector<CharQuad> quads_;
};
