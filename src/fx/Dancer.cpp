/*
 * Plays a dancer's frame loop at a speed tied to the tempo. Setting up joins the picture paths
 * once; after that update spends the elapsed time on whole frames and showFrame puts each one on
 * the sprite. Theme and tempo are read from shared singletons on each update, so a new tempo takes
 * effect at the next one.
 */
#include "fx/Dancer.h"

#include <algorithm>

#include "app/GameData.h"
#include "engine/TextureCache.h"
#include "theme/ThemeReader.h"

using engine::RefPtr;

namespace {

const std::vector<DancerFrame>& framesOf(int number) {
    return ThemeReader::getInstance()->dancers[size_t(number)].moves[0].frames;
}

}  // namespace

RefPtr<Dancer> Dancer::create(int number) {
    RefPtr<Dancer> dancer(new Dancer());
    return dancer->initWithNumber(number) ? dancer : nullptr;
}

bool Dancer::initWithNumber(int n) {
    // The range is tested before framesOf, which indexes the theme's dancers without a check.
    if (n < 0 || n >= ThemeReader::kDancerCount || framesOf(n).empty() || !init()) return false;
    number = n;
    const DancerAnimation& dancer = ThemeReader::getInstance()->dancers[size_t(n)];
    for (const DancerFrame& frame : dancer.moves[0].frames)
        framePaths_.push_back(dancer.directory + frame.image);
    elapsed = 0.f;
    frameTime = currentFrameTime();
    scheduleUpdate();
    return true;
}

float Dancer::currentFrameTime() const {
    const DancerAnimation& dancer = ThemeReader::getInstance()->dancers[size_t(number)];
    // With loopBeat 4, bpm 120 and 8 frames this gives 240 / 960 = 0.25 seconds.
    return dancer.loopBeat * 60.f / (GameData::getInstance()->bpm * float(dancer.moves[0].frames.size()));
}

void Dancer::update(float dt) {
    frameTime = currentFrameTime();
    elapsed += dt;
    // A tempo of zero or a loop of no beats gives no usable frame time: hold the pose.
    if (!(frameTime > 0.f)) return;
    const int count = int(framesOf(number).size());
    // frameIndex is the frame to show next. A long dt runs through several frames and keeps the
    // rest: at 0.25 per frame, 0.6 shows two and leaves 0.1.
    while (elapsed >= frameTime) {
        elapsed -= frameTime;
        showFrame(frameIndex);
        frameIndex = frameIndex + 1 >= count ? 0 : frameIndex + 1;
    }
}

void Dancer::showFrame(int index) {
    const DancerAnimation& dancer = ThemeReader::getInstance()->dancers[size_t(number)];
    const DancerFrame& frame = dancer.moves[0].frames[size_t(index)];
    // A theme read again since this dancer was made may list other frames.
    std::string joined;
    const bool kept = framePaths_.size() == dancer.moves[0].frames.size();
    const std::string& path = kept ? framePaths_[size_t(index)] : (joined = dancer.directory + frame.image);
    RefPtr<engine::Texture2D> texture = engine::TextureCache::getInstance().addImage(path);
    if (!texture) {
        if (sprite) sprite->setTexture(nullptr);
        return;
    }
    if (sprite) {
        sprite->setTexture(texture);
    } else {
        sprite = engine::Sprite::createWithTexture(texture);
        addChild(sprite);
    }
    const int columns = int(frame.grid.width), rows = int(frame.grid.height);
    if (columns > 1 || rows > 1) {
        const engine::Size size = texture->getContentSize();
        const float cw = size.width / float(std::max(1, columns));
        const float ch = size.height / float(std::max(1, rows));
        // The cell is shrunk on each side by half a percent of its longer side, so that filtering
        // does not pick up its neighbours. An 800 x 400 sheet cut 4 x 4 has 200 x 100 cells and an
        // inset of 1; column 2, row 1 gives 401, 101, 198, 98.
        const float e = std::max(cw, ch) * 0.005f;
        sprite->setTextureRect(
            {e + cw * float(frame.column), e + ch * float(frame.row), cw - 2.f * e, ch - 2.f * e});
    }
}
