#pragma once
// The soul gauge as drawn: a bar cut from the "NORMAGAUGE" sheet into layers (empty, filled,
// cleared, their flashes and six rainbow phases), of which one shows, clipped to the share of
// the bar the value fills, with the "SOUL" mark at its right end. It only shows a value; the
// gauge's arithmetic lives elsewhere.

#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "fx/Actor.h"
#include "fx/ScissorLayer.h"

class GaugeBar : public engine::Node {
  public:
    /// The bar for clear line `clearLine` (60, 70 or 80), from the loaded theme; without a
    /// loadable sheet it has no bar and no soul mark but still takes values.
    static engine::RefPtr<GaugeBar> create(int32_t clearLine);

    /// Shows `value` (0 to 100) at once.
    void setValue(float value);
    float getValue() const { return value_; }
    /// The display update: flashes advance by `dt` seconds.
    void update(float dt) override;

    int32_t clearLine = 70;
    int32_t rowHeight = 0;
    int32_t barLength = 0;
    int32_t layerCount = 0;
    float prevValue = 0.f;
    float animTimer = 0.f;
    engine::RefPtr<Actor> soulMark;
    int32_t soulColumns = 1;
    float soulInterval = 1.f;
    /// Where the soul mark sits on the screen; flying notes land there.
    engine::Vec2 soulPoint;
    std::vector<engine::RefPtr<ScissorLayer>> layers;

  protected:
    GaugeBar() = default;

  private:
    bool initWithClearLine(int32_t clearLine);
    void buildBar();
    void buildLayer(int index, engine::Texture2D* sheet, int columns, int rows);

    float value_ = 0.f;
    engine::Rect view_;  ///< the whole bar's clip, in window units
    float cellW_ = 0.f;
    int tile_ = 0;  ///< tile width in pixels
};
