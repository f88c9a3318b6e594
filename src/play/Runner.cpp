/*
 * Starts figures that hop, run one window width and then remove themselves. Figures and their
 * movement come from a pool, while position, scale and animation row are set again on each start.
 * The random rows are drawn from one generator shared by all Runner objects, so seedRandom affects
 * them all.
 */
#include "play/Runner.h"

#include <random>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "play/PlayArt.h"
#include "play/PlayLayers.h"

namespace {

std::minstd_rand& rowRandom() {
    static std::minstd_rand random{std::random_device{}()};
    return random;
}

}  // namespace

void Runner::seedRandom(uint32_t seed) {
    rowRandom().seed(seed);
}

int Runner::row(bool miss, int rows, unsigned random) {
    if (miss || rows <= 1) return 0;
    // Row 0 is kept for misses: with 4 rows and a random value of 7, 7 % 3 + 1 gives row 2. The
    // check above also keeps the divisor from being 0.
    return 1 + static_cast<int>(random % static_cast<unsigned>(rows - 1));
}

Actor* Runner::create(engine::Node& screen, bool miss) {
    const ImageParts& part = art::part(ThemePart::RUNNER);
    if (part.file.empty()) return nullptr;
    if (!batch_) {
        batch_ = engine::SpriteBatchNode::create(part.file);
        if (!batch_) return nullptr;
        screen.addChild(batch_, PlayZ::Runners);
    }
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const float width = art::window().width;
    const float j = width / 12.f * scale.width;
    auto* item = figures_.acquire([&](engine::NodePool<Actor>::Item& made) {
        made.node = Actor::create(part.file, art::columns(part), art::rows(part));
        // The hop covers j at the same speed as the run after it. At scale 1, j is a twelfth of
        // the width and the hop takes 0.125 s of the 1.5 s a full width needs.
        made.actions[0] = engine::Sequence::create(
            engine::JumpBy::create(j / width * 1.5f, {j, 0.f}, j * 0.5f, 1),
            engine::MoveBy::create(1.5f, {width, 0.f}), engine::RemoveSelf::create());
    });
    if (!item) return nullptr;
    Actor* runner = item->node.get();
    const int c = runner->columns;
    // The small addition keeps a grid height a hair under a whole number, such as 3.9999, from
    // being cut to 3.
    const int r =
        row(miss, static_cast<int>(part.grid.height + 0.001f), static_cast<unsigned>(rowRandom()()));
    runner->setPosition(art::screenPoint(art::part(ThemePart::PLAYERCHAR).position));
    runner->setScale(scale.width, scale.height);
    // Frames are numbered row by row: with 6 columns, row 2 plays frames 12 to 17.
    runner->gotoAndPlay(c * r, c * (r + 1) - 1, float(part.animInterval) / 1000.f, true);
    runner->runAction(item->actions[0]);
    batch_->addChild(runner);
    return runner;
}
