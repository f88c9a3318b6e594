// The play screen's build on the built-in theme: the tags and drawing orders later code finds
// things by, the on-screen drum's halves, the lane drum's flash pieces, runners and the title.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "play/BalloonPanel.h"
#include "play/GogoEffect.h"
#include "play/LaneDrum.h"
#include "play/LaneFlash.h"
#include "play/PlayLayers.h"
#include "play/PlayScreenArt.h"
#include "play/RollPanel.h"
#include "play/Runner.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace play_test {
namespace {

class ScreenArtTest : public PlayScreenFixture {
  protected:
    PlayScreenParts build(bool autoPlay = false) {
        PlayScreenArt::Play play;
        play.title = "Kaze no Michi";
        play.autoPlay = autoPlay;
        play.onDrum = [this](int side, double instantMs) {
            sides_.push_back(side);
            instants_.push_back(instantMs);
        };
        return PlayScreenArt::build(*screen_, play);
    }
    // Touches at output pixels (y down), all in one frame.
    void touch(const std::vector<engine::Vec2>& points) {
        int id = 1;
        for (engine::Vec2 p : points) backend_->injectTouchBegan(id++, p.x, p.y);
        frames(1);
        id = 1;
        for (engine::Vec2 p : points) backend_->injectTouchEnded(id++, p.x, p.y);
        frames(1);
    }
    std::vector<int> sides_;
    std::vector<double> instants_;
};

TEST_F(ScreenArtTest, PiecesSitAtTheirTagsAndDrawingOrders) {
    PlayScreenParts parts = build();
    const struct {
        engine::Node* node;
        int z;
    } kept[] = {{parts.background.get(), 10}, {parts.dancers.get(), 14},    {parts.lane.get(), 23},
                {parts.gaugeBar.get(), 24},   {parts.score.get(), 25},      {parts.combo.get(), 28},
                {parts.taiko.get(), 32},      {parts.playerChar.get(), 12}, {parts.title.get(), 22}};
    for (const auto& row : kept) {
        ASSERT_TRUE(row.node) << row.z;
        EXPECT_EQ(row.node->getParent(), screen_.get());
        EXPECT_EQ(row.node->getLocalZOrder(), row.z);
    }
    EXPECT_EQ(screen_->getChildByTag(PlayTag::PlayerChar), parts.playerChar.get());
    const struct {
        int tag;
        int z;
    } tagged[] = {{12, 18}, {13, 18}, {14, 18}, {15, 18}, {PlayTag::GogoLane, 16}};
    for (const auto& row : tagged) {
        engine::Node* child = screen_->getChildByTag(row.tag);
        ASSERT_TRUE(child) << row.tag;
        EXPECT_EQ(child->getLocalZOrder(), row.z) << row.tag;
        EXPECT_FALSE(child->isVisible()) << row.tag;
    }
    // The built-in course symbols have two frames, so the symbol can flash.
    EXPECT_TRUE(parts.courseSymbol);

    // Effects made later reuse and free their tags.
    LaneFlash flashes;
    flashes.flash(*screen_, ThemePart::SFIELD_RED, PlayTag::LaneColourFlash);
    flashes.flash(*screen_, ThemePart::SFIELD_BLUE, PlayTag::LaneColourFlash);
    EXPECT_EQ(screen_->getChildByTag(PlayTag::LaneColourFlash)->getLocalZOrder(), 16);
    RollPanel::show(*screen_, 1);
    engine::Node* number = screen_->getChildByTag(PlayTag::RollNumber);
    RollPanel::show(*screen_, 2);
    EXPECT_EQ(screen_->getChildByTag(PlayTag::RollNumber), number);
    EXPECT_EQ(number->getLocalZOrder(), 29);
    RollPanel::finish(*screen_);
    EXPECT_FALSE(screen_->getChildByTag(PlayTag::RollPanel));
    RollPanel::show(*screen_, 1);
    EXPECT_NE(screen_->getChildByTag(PlayTag::RollNumber), number);
    GogoEffect::start(*screen_, parts.judgePoint);
    EXPECT_EQ(screen_->getChildByTag(PlayTag::GogoFire)->getLocalZOrder(), 19);
    EXPECT_TRUE(screen_->getChildByTag(PlayTag::GogoLane)->isVisible());
    GogoEffect::end(*screen_);
    EXPECT_FALSE(screen_->getChildByTag(PlayTag::GogoFire));
    Actor* holder = BalloonPanel::start(*screen_, true, parts.playerChar.get());
    BalloonPanel::showCount(*screen_, true, 4);
    EXPECT_FALSE(parts.playerChar->isVisible());
    EXPECT_EQ(screen_->getChildByTag(PlayTag::BalloonCharacter), holder);
    EXPECT_EQ(holder->getLocalZOrder(), 34);
    BalloonPanel::end(*screen_, parts.playerChar.get());
    for (int tag : {17, 18, 19}) EXPECT_FALSE(screen_->getChildByTag(tag)) << tag;
    EXPECT_TRUE(parts.playerChar->isVisible());
}

TEST_F(ScreenArtTest, DrumFaceIsDonAndEverythingElseKatsuByHand) {
    PlayScreenParts parts = build();
    ASSERT_TRUE(parts.taiko);
    const engine::Size size = parts.taiko->getContentSize();  // 640 x 320, standing on the bottom edge
    const float w = size.width, h = size.height;
    const struct {
        engine::Vec2 p;  // relative to the drum's centre, y up
        int side;
    } table[] = {
        {{-10.f, -h * 0.5f + 1.f}, 1},
        {{10.f, -h * 0.5f + 1.f}, 2},
        {{-w * 0.45f, -h * 0.5f + 5.f}, 1},
        {{w * 0.45f, -h * 0.5f + 5.f}, 2},
        {{-w * 0.45f, h * 0.4f}, 3},
        {{w * 0.45f, h * 0.4f}, 4},  // corners outside the face
        {{-5.f, h * 0.49f}, 1},
        {{-5.f, h * 0.51f}, 3},  // top of the face, then off the picture
        {{-w, 0.f}, 3},
        {{w, 0.f}, 4},
    };
    for (const auto& row : table)
        EXPECT_EQ(parts.taiko->sideAt(row.p), row.side) << row.p.x << "," << row.p.y;

    // Touches through the engine: the face, the rim, and far off the drum, several in one frame,
    // each with the instant it happened.
    const double now = backend_->now() * 1000.0;
    touch({{600.f, 715.f}, {700.f, 715.f}, {20.f, 20.f}, {1260.f, 300.f}});
    EXPECT_EQ(sides_, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(instants_, std::vector<double>(4, now));
    sides_.clear();
    parts.taiko->ignoreTouches = true;
    touch({{600.f, 715.f}});
    EXPECT_TRUE(sides_.empty());
}

TEST_F(ScreenArtTest, FlashHalvesMeetAtTheLaneDrumsCentre) {
    build();
    const engine::Vec2 centre = LaneDrum::centre();
    for (int side = 1; side <= 4; side += 2) {
        auto* left = static_cast<engine::Sprite*>(screen_->getChildByTag(PlayTag::DrumFlash + side - 1));
        auto* right = static_cast<engine::Sprite*>(screen_->getChildByTag(PlayTag::DrumFlash + side));
        ASSERT_TRUE(left && right);
        const engine::Rect l = left->getBoundingBox();
        const engine::Rect r = right->getBoundingBox();
        EXPECT_FLOAT_EQ(l.getMaxX(), centre.x) << side;
        EXPECT_FLOAT_EQ(r.getMinX(), centre.x) << side;
        EXPECT_FLOAT_EQ(l.getMinY(), r.getMinY());
        EXPECT_FLOAT_EQ(l.size.height, r.size.height);
        // The opaque area of the flash picture covers the same screen rectangle as in the drum
        // picture, which has the same size: left and right ends and height from the opaque rectangle.
        const engine::Rect opaque = ThemeReader::getInstance()->opaqueRects[side == 1 ? 1 : 2];
        ASSERT_GT(opaque.size.width, 0.f);
        const engine::Size picture = left->getTexture()->getContentSize();
        EXPECT_FLOAT_EQ(l.getMinX(), centre.x - picture.width * 0.5f + opaque.origin.x);
        EXPECT_FLOAT_EQ(r.getMaxX(), centre.x - picture.width * 0.5f + opaque.getMaxX());
        EXPECT_FLOAT_EQ(l.getMaxY(), centre.y + picture.height * 0.5f - opaque.origin.y);
    }
}

TEST_F(ScreenArtTest, RunnersRunInRowZeroAfterAMissAndAnotherRowAfterAHit) {
    EXPECT_EQ(Runner::row(true, 3, 12345u), 0);
    EXPECT_EQ(Runner::row(false, 1, 12345u), 0);
    for (unsigned r = 0; r < 6; ++r) EXPECT_EQ(Runner::row(false, 3, r), 1 + int(r % 2)) << r;

    Runner runners;
    Actor* miss = runners.create(*screen_, true);
    engine::SpriteBatchNode* batch = runners.batch();
    ASSERT_TRUE(miss && batch);
    EXPECT_EQ(batch->getLocalZOrder(), PlayZ::Runners);
    EXPECT_EQ(miss->getStartIndex(), 0);
    for (int i = 0; i < 20; ++i) {
        Actor* hit = runners.create(*screen_, false);
        const int row = hit->getStartIndex() / hit->columns;
        EXPECT_TRUE(row == 1 || row == 2) << row;
    }
    EXPECT_EQ(batch->getChildrenCount(), 21u);
    frames(200);  // 3.3 s: every figure has run off and gone
    EXPECT_EQ(batch->getChildrenCount(), 0u);
}

TEST_F(ScreenArtTest, TitleKeepsItsRightEdgeAndIsSqueezedOnlyWhenTooLong) {
    engine::RefPtr<engine::Label> shortTitle = PlayScreenArt::makeTitle("Kaze");
    ASSERT_TRUE(shortTitle);
    EXPECT_EQ(shortTitle->getScaleX(), 1.f);
    EXPECT_EQ(shortTitle->getPositionX(), 1250.f);
    EXPECT_EQ(shortTitle->getAnchorPoint(), engine::Vec2(1.f, 0.5f));
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "The wind on the long road ";
    engine::RefPtr<engine::Label> longTitle = PlayScreenArt::makeTitle(longText);
    ASSERT_TRUE(longTitle);
    EXPECT_LT(longTitle->getScaleX(), 1.f);
    screen_->addChild(longTitle);
    const engine::Rect box = longTitle->getBoundingBox();
    EXPECT_NEAR(box.getMaxX(), 1250.f, 0.5f);
    EXPECT_NEAR(box.getMinX(), 20.f, 0.5f);  // the strip spans the window; 20 units are kept free
}

}  // namespace
}  // namespace play_test
