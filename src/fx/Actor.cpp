/*
 * Plays cells of a sprite-sheet texture as timed animation on a sprite. The goto methods fill one
 * shared step list and pass it to a common start routine, which resets the position and clock and
 * schedules updates. Each update adds the frame time, shows the steps that have fallen due, then
 * either wraps round or stops. A successful init must come first, because it sets the grid and
 * sheet size used to cut out cells.
 */
#include "fx/Actor.h"

#include <algorithm>

#include "engine/TextureCache.h"

using engine::RefPtr;

RefPtr<Actor> Actor::create(const std::string& path, int columns, int rows) {
    RefPtr<Actor> actor(new Actor());
    return actor->initWithFile(path, columns, rows) ? actor : nullptr;
}

bool Actor::initWithFile(const std::string& path, int cols, int rowCount) {
    if (path.empty()) return false;
    // At least one column and row, so showStep can divide by both.
    columns = std::max(1, cols);
    rows = std::max(1, rowCount);
    float reduction = 1.f;
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    RefPtr<engine::Texture2D> texture = cache.addImage(path, cache.isReduceOversized(), &reduction);
    if (!texture) return false;
    initWithTexture(texture, {0.f, 0.f, texture->getContentSize().width, texture->getContentSize().height},
                    false);
    // Must precede setScale below, which multiplies by it: a texture loaded at reduction 0.5 gives
    // 2, so scale 1 still draws at full size.
    textureScaleInverse = {1.f / reduction, 1.f / reduction};
    // Taken while the sprite still covers the whole texture, before showStep narrows it to one
    // cell.
    sheetSize = getContentSize();
    setScale(1.f, 1.f);
    setVisible(false);
    return true;
}

void Actor::setScale(float x, float y) {
    Sprite::setScale(x * textureScaleInverse.width, y * textureScaleInverse.height);
}

// The steps are written into `sequence` in place: an actor shown again and again keeps its memory.
void Actor::gotoAndPlay(int first, int last, float duration, bool immediate) {
    stopAnimaiton();
    sequence.clear();
    // Counts upward only: if last is below first, the list stays empty and update shows nothing.
    for (int cell = first; cell <= last; ++cell) sequence.push_back({cell, duration});
    start(duration, true, immediate);
}

void Actor::gotoAndStop(int first, int last, float duration, bool immediate) {
    stopAnimaiton();
    sequence.clear();
    // Reversed bounds play backwards: 5 to 3 gives cells 5, 4, 3.
    if (last < first)
        for (int cell = first; cell >= last; --cell) sequence.push_back({cell, duration});
    else
        for (int cell = first; cell <= last; ++cell) sequence.push_back({cell, duration});
    start(duration, false, immediate);
}

void Actor::gotoAndPlay(const std::vector<AnimeSequence>& steps, int offset, bool immediate) {
    startShifted(steps, offset, true, immediate);
}

void Actor::gotoAndStop(const std::vector<AnimeSequence>& steps, int offset, bool immediate) {
    startShifted(steps, offset, false, immediate);
}

void Actor::startShifted(const std::vector<AnimeSequence>& steps, int offset, bool loop, bool immediate) {
    stopAnimaiton();
    // Assigning a vector from its own range is undefined, so a replay of the own list skips the
    // copy; the offset then adds to those already applied.
    if (&steps != &sequence) sequence.assign(steps.begin(), steps.end());
    for (AnimeSequence& step : sequence) step.cell += offset;
    const float duration = sequence.empty() ? 0.f : sequence.front().duration;
    start(duration, loop, immediate);
}

void Actor::start(float duration, bool loop, bool immediate) {
    setVisible(true);
    stopAnimaiton();
    sequenceIndex = 0;
    elapsed = 0.f;
    looping = loop;
    // Zero makes the first step due at once; otherwise it appears only after the duration has
    // passed.
    frameDuration = immediate ? 0.f : duration;
    resumeAnimaiton();
    // Needs the resume above, since update returns early unless playing.
    if (immediate) update(0.f);
}

void Actor::stopAnimaiton() {
    if (!playing) return;
    unscheduleUpdate();
    elapsed = 0.f;
    playing = false;
}

// Unlike a stop, this keeps elapsed, so a resume continues partway through the current step.
void Actor::pauseAnimaiton() {
    if (!playing) return;
    unscheduleUpdate();
    playing = false;
}

void Actor::resumeAnimaiton() {
    if (playing) return;
    scheduleUpdate();
    playing = true;
}

int Actor::getStartIndex() const {
    return sequence.empty() ? -1 : sequence.front().cell;
}

void Actor::showStep(const AnimeSequence& step) {
    const float cw = sheetSize.width / float(columns);
    const float ch = sheetSize.height / float(rows);
    // Trims half a percent from each edge to keep sampling off neighbouring cells: a cell 100 wide
    // shows 99.
    const float ex = cw * 0.005f, ey = ch * 0.005f;
    // With 4 columns, cell 6 lies in column 2, row 1, both counted from zero.
    setTextureRect({ex + cw * float(step.cell % columns), ey + ch * float(step.cell / columns), cw - 2.f * ex,
                    ch - 2.f * ey});
}

void Actor::update(float dt) {
    // A stopped run has nothing left to show, and an empty one would spin forever on a zero
    // frame duration.
    if (!playing || sequence.empty()) return;
    elapsed += dt;
    // A long frame can pass several steps: at 0.1 each, 0.25 shows two and carries 0.05 over.
    while (elapsed >= frameDuration) {
        elapsed -= frameDuration;
        const AnimeSequence step = sequence[size_t(sequenceIndex)];
        showStep(step);
        if (++sequenceIndex >= int(sequence.size())) {
            if (looping) {
                sequenceIndex = 0;
            } else {
                stopAnimaiton();
                if (removeWhenDone) {
                    // Removal may drop the last other reference, so this one keeps the object
                    // alive until the block ends.
                    RefPtr<Actor> keep(this);
                    stopAllActions();
                    removeFromParentAndCleanup(false);
                }
                return;
            }
        }
        frameDuration = step.duration;
        // A step of no length would loop forever within one frame.
        if (frameDuration <= 0.f) break;
    }
}
