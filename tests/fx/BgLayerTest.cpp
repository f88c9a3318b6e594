// The scrolling background: tiles per layer, scrolling, and the switches between layers and
// stage pictures, including layers whose picture is missing.

#include "FxFixture.h"
#include "fx/BgLayer.h"
#include "theme/ThemeReader.h"

namespace fx_test {
namespace {

using engine::Node;
using engine::RefPtr;

// Reads the layer's tiles by tag: 1000 on for the normal picture, 2000 for BG_MISS, 3000 for
// BG_CLEAR and 3 for BG_HOT. The tests set miss, clear or hot directly and let later frames carry
// out the switch.
class BgLayerTest : public FxFixture {
  protected:
    // Gives the parts a 512 x 720 picture each (an empty name leaves the part out).
    void setLayers(bool miss, bool clear, bool hot) {
        // The theme is read when a BgLayer is created, so call this before BgLayer::create().
        ThemeReader& theme = *ThemeReader::getInstance();
        const std::string tile = writePng("bg.png", solidImage(512, 720, {40, 80, 160, 255}));
        theme.part(ThemePart::BG).file = tile;
        theme.part(ThemePart::BG_MISS).file = miss ? tile : "";
        theme.part(ThemePart::BG_CLEAR).file = clear ? tile : "";
        theme.part(ThemePart::BG_HOT).file = hot ? tile : "";
        theme.bgScrollSpeed = {2.f, 0.f};
    }
    // Runs `layer` in a scene so that its update and the tiles' fades run frame by frame.
    void run(BgLayer* layer) {
        // The local reference ends with this function; the director keeps the scene, and with it
        // the layer, running.
        RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(layer);
        director().runWithScene(scene);
        frames(1);
    }
    // Checks both the flag and the opacity, as a node can be visible yet faded to nothing; a tile
    // that does not exist counts as not shown.
    static bool shows(const Node* node) { return node && node->isVisible() && node->getOpacity() > 0; }
};

TEST_F(BgLayerTest, TileCountCoversTheWindowPlusOne) {
    struct Case {
        float resolutionWidth;  // 1280 ÷ this is the theme's x scale
        int tiles;
    };
    // Tiles are 512 × scale wide. At scale 1, 1280 / 512 = 2.5 rounds up to 3, plus one makes 4;
    // at 1.5 they are 768 wide, giving 2 + 1; at 0.5 they are 256 wide, giving 5 + 1. The spare
    // tile fills the gap that scrolling opens on the right.
    const Case cases[] = {{1280.f, 4}, {1280.f / 1.5f, 3}, {2560.f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolutionWidth);
        setLayers(false, false, false);
        ThemeReader::getInstance()->resolution.width = c.resolutionWidth;
        RefPtr<BgLayer> layer = BgLayer::create();
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->tileCount, c.tiles);
        const float sx = 1280.f / c.resolutionWidth;
        for (int j = 0; j < c.tiles; ++j) {
            Node* tile = layer->getChildByTag(1000 + j);
            ASSERT_TRUE(tile) << j;
            EXPECT_FLOAT_EQ(tile->getPositionX(), 512.f * sx * float(j));
            // A scaled tile is 0.01 wider than the spacing between tiles, so neighbours overlap by
            // a hair; at scale 1 they meet exactly.
            EXPECT_FLOAT_EQ(tile->getScaleX(), sx == 1.f ? 1.f : sx + 0.01f / 512.f);
        }
        EXPECT_FALSE(layer->getChildByTag(1000 + c.tiles));
        EXPECT_FALSE(layer->getChildByTag(2000)) << "no BG_MISS picture, no layer";
    }
}

TEST_F(BgLayerTest, TilesScrollTheSameDistanceAtEveryFrameRateAndWrapAround) {
    setLayers(false, false, false);
    RefPtr<BgLayer> layer = BgLayer::create();
    // Window height over theme height, times 0.75, times the theme's speed of 2: 1.5 units for
    // each 1/60 s.
    EXPECT_FLOAT_EQ(layer->scrollStep, 720.f / 720.f * 0.75f * 2.f);
    Node* first = layer->getChildByTag(1000);
    for (int fps : {30, 60, 144, 240}) {
        first->setPositionX(0.f);
        layer->update(0.f);
        EXPECT_FLOAT_EQ(first->getPositionX(), 0.f) << "a zero frame time moves nothing";
        // A second: sixty steps of 1/60 s whatever the frames.
        for (int frame = 0; frame < fps; ++frame) layer->update(1.f / float(fps));
        // 60 steps of 1.5 make −90, well short of the −512 at which a tile wraps, so the plain
        // distance can be compared.
        EXPECT_NEAR(first->getPositionX(), -60.f * 1.5f, 1e-2f) << fps;
    }
    // One step takes the tile to −512.5, wholly off the left side. It then moves right by all four
    // tile widths to 1535.5, keeping the 0.5 it overshot; snapping it to a fixed place would open
    // a gap.
    first->setPositionX(-511.f);
    layer->update(1.f / 60.f);
    EXPECT_FLOAT_EQ(first->getPositionX(), -512.5f + 512.f * 4.f);
}

TEST_F(BgLayerTest, SwitchingUpFadesInAndDownShowsAtOnce) {
    setLayers(true, true, true);
    RefPtr<BgLayer> layer = BgLayer::create();
    run(layer);
    Node* normal = layer->getChildByTag(1000);
    Node* hotTile = layer->getChildByTag(3);
    ASSERT_TRUE(hotTile) << "the hot layer's tiles are tagged from 3";
    EXPECT_FALSE(hotTile->isVisible());

    // Setting the field does nothing by itself; the layer's update picks it up in a following
    // frame.
    layer->hot = 1;
    frames(16);  // about 0.25 s into the fade
    EXPECT_EQ(layer->currentLayer, 3);
    EXPECT_TRUE(hotTile->isVisible());
    EXPECT_GT(hotTile->getOpacity(), 60);
    EXPECT_LT(hotTile->getOpacity(), 200);
    EXPECT_TRUE(normal->isVisible()) << "the old layer stays until the fade is over";
    // 36 frames in all, about 0.6 s, which is past the end of the fade. The old layer may be
    // hidden only now, or the background would show through the half-clear new tiles.
    frames(20);
    EXPECT_EQ(hotTile->getOpacity(), 255);
    EXPECT_FALSE(normal->isVisible());

    // Going down reverses the roles: the normal layer is fully opaque at once, and the hot one
    // above it fades away.
    layer->hot = 0;
    frames(2);
    EXPECT_EQ(layer->currentLayer, 0);
    EXPECT_TRUE(shows(normal));
    EXPECT_EQ(normal->getOpacity(), 255) << "the lower layer shows at once";
    EXPECT_TRUE(hotTile->isVisible());
    EXPECT_LT(hotTile->getOpacity(), 255) << "the upper layer fades out over it";
    frames(32);
    EXPECT_FALSE(hotTile->isVisible());
}

TEST_F(BgLayerTest, MissingLayersAreNeverSwitchedTo) {
    setLayers(false, true, false);
    RefPtr<BgLayer> layer = BgLayer::create();
    run(layer);
    Node* normal = layer->getChildByTag(1000);
    Node* cleared = layer->getChildByTag(3000);
    ASSERT_TRUE(cleared);

    layer->miss = 1;  // no BG_MISS picture
    // 40 frames are longer than a fade, so a switch begun by mistake would be finished and visible
    // here.
    frames(40);
    EXPECT_EQ(layer->currentLayer, 0);
    EXPECT_TRUE(shows(normal));
    EXPECT_FALSE(cleared->isVisible());

    layer->miss = 0;
    layer->hot = 1;  // no BG_HOT picture: the full gauge shows the cleared layer
    // With no hot picture the switch falls back to layer 2, the cleared one, although `clear`
    // itself was never set.
    frames(40);
    EXPECT_EQ(layer->currentLayer, 2);
    EXPECT_TRUE(shows(cleared));
    EXPECT_FALSE(normal->isVisible());
}

TEST_F(BgLayerTest, AMissingNormalLayerStillLetsTheOthersShow) {
    setLayers(true, true, true);
    // Emptied after setLayers, which always fills in the normal picture, and before the layer is
    // created.
    ThemeReader::getInstance()->part(ThemePart::BG).file = "";
    RefPtr<BgLayer> layer = BgLayer::create();
    run(layer);
    EXPECT_FALSE(layer->getChildByTag(1000));
    layer->clear = 1;
    frames(40);
    EXPECT_TRUE(shows(layer->getChildByTag(3000)));
    EXPECT_EQ(layer->currentLayer, 2);
}

TEST_F(BgLayerTest, StagePicturesCrossFadeWhenTheGaugeClears) {
    ThemeReader& theme = *ThemeReader::getInstance();
    theme.part(ThemePart::BGSTAGE).file = writePng("stage.png", solidImage(64, 40, {200, 0, 0, 255}));
    // Theme positions count down from the top and node positions up from the bottom, so y 520
    // becomes 720 − 520 = 200, and 500 becomes 220.
    theme.part(ThemePart::BGSTAGE).position = {640.f, 520.f};
    theme.part(ThemePart::BGSTAGE_CLEAR).file = writePng("stage2.png", solidImage(64, 40, {0, 200, 0, 255}));
    theme.part(ThemePart::BGSTAGE_CLEAR).position = {640.f, 500.f};
    RefPtr<BgLayer> layer = BgLayer::create();
    run(layer);
    Node* stage = layer->getChildByTag(BgLayer::kStageTag);
    Node* cleared = layer->getChildByTag(BgLayer::kStageClearTag);
    ASSERT_TRUE(stage && cleared);
    EXPECT_EQ(stage->getPosition(), engine::Vec2(640.f, 200.f));
    EXPECT_EQ(cleared->getPosition(), engine::Vec2(640.f, 220.f));
    EXPECT_FALSE(cleared->isVisible());

    layer->clear = 1;
    // A little over one second, after which the stage pictures have changed places. They follow
    // `clear` both ways, unlike the tiles, whose pictures are absent here.
    frames(65);
    EXPECT_EQ(layer->shownClear, 1);
    EXPECT_TRUE(shows(cleared));
    EXPECT_FALSE(stage->isVisible());
    layer->clear = 0;
    frames(65);
    EXPECT_TRUE(shows(stage));
    EXPECT_FALSE(cleared->isVisible());
}

}  // namespace
}  // namespace fx_test
