/*
 * Keeps a menu slot, possibly null, and a shift for each row in two vectors of equal length. The
 * update fills slots near the view through build and empties distant ones; a dropped row's shift
 * survives, so it can return to its place.
 */
#include "select/LazyRowList.h"

void LazyRowList::reset(engine::Node* container, int count, engine::Vec2 first, float pitch,
                        Factory factory) {
    for (auto& row : rows_) {
        if (row) row->removeFromParent();
    }
    container_ = container;
    first_ = first;
    pitch_ = pitch;
    factory_ = std::move(factory);
    rows_.assign(size_t(count), nullptr);
    shifts_.assign(size_t(count), 0);
}

my::Menu* LazyRowList::row(int i) const {
    return i >= 0 && i < size() ? rows_[i].get() : nullptr;
}

engine::Vec2 LazyRowList::position(int i) const {
    if (const my::Menu* built = row(i)) return built->getPosition();
    const engine::Vec2 rest = restingPlace(i);
    return {rest.x, rest.y + float(shifts_[i])};
}

my::Menu* LazyRowList::build(int i) {
    if (i < 0 || i >= size()) return nullptr;
    if (rows_[i]) return rows_[i].get();
    engine::RefPtr<my::Menu> made = factory_ ? factory_(i) : nullptr;
    if (!made) return nullptr;
    // Must run before the slot is filled, or position would read the new menu's own place instead
    // of the computed one.
    made->setPosition(position(i));
    container_->addChild(made.get());
    rows_[i] = made;
    if (onBuilt_) onBuilt_(i, made.get());
    return made.get();
}

void LazyRowList::rebuild(int i) {
    my::Menu* built = row(i);
    if (!built) return;
    const engine::Vec2 at = built->getPosition();
    built->removeFromParent();
    rows_[size_t(i)] = nullptr;
    // build uses the resting place and shift; a row caught in mid-animation stood elsewhere, so
    // its old position is put back.
    if (my::Menu* made = build(i)) made->setPosition(at);
}

void LazyRowList::update(float bottom, float top, float reach, float keep) {
    for (int i = 0; i < size(); ++i) {
        my::Menu* built = rows_[i].get();
        // `keep` should not be below `reach`, or a row between them would be built and dropped on
        // alternate calls.
        if (!built) {
            if (near(position(i).y, bottom, top, reach)) build(i);
        } else if (!near(built->getPositionY(), bottom, top, keep) &&
                   built->getNumberOfRunningActions() == 0) {
            built->removeFromParent();
            rows_[i] = nullptr;
        }
    }
}

int LazyRowList::builtCount() const {
    int count = 0;
    for (const auto& row : rows_) count += row ? 1 : 0;
    return count;
}

bool LazyRowList::isMoving() const {
    for (const auto& row : rows_) {
        if (row && row->getNumberOfRunningActions() > 0) return true;
    }
    return false;
}
