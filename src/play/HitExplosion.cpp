/*
 * Shows a hit as up to two animated pictures at the judgement point, a lower and an upper one,
 * taken from a pool per picture. show returns the upper actor, or null when there is none. For a
 * big note that actor stays on the screen until it is passed to enlarge, which switches it to the
 * large cells, or to release.
 */
#include "play/HitExplosion.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "play/PlayArt.h"
#include "play/PlayLayers.h"

namespace {

// Falls back to the general picture when the theme gives no file for the specific one.
ThemePart chosen(ThemePart general, ThemePart specific) {
    return art::part(specific).file.empty() ? general : specific;
}

}  // namespace

Actor* HitExplosion::show(engine::Node& screen, Grade grade, bool big, engine::Vec2 judgePoint) {
    const bool great = grade == Grade::Great;
    const ThemePart lower =
        chosen(ThemePart::EXPLOSION_LOWER,
               great ? (big ? ThemePart::EXPLOSION_LOWER_GREAT_LARGE : ThemePart::EXPLOSION_LOWER_GREAT)
                     : (big ? ThemePart::EXPLOSION_LOWER_GOOD_LARGE : ThemePart::EXPLOSION_LOWER_GOOD));
    const ThemePart upper =
        chosen(ThemePart::EXPLOSION_UPPER,
               great ? (big ? ThemePart::EXPLOSION_UPPER_GREAT_LARGE : ThemePart::EXPLOSION_UPPER_GREAT)
                     : (big ? ThemePart::EXPLOSION_UPPER_GOOD_LARGE : ThemePart::EXPLOSION_UPPER_GOOD));
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    Actor* upperActor = nullptr;
    for (const bool isUpper : {false, true}) {
        const ThemePart which = isUpper ? upper : lower;
        const ImageParts& part = art::part(which);
        if (part.file.empty()) continue;
        // Half the interval in seconds, since the fade has two halves: 300 ms gives 0.15 s in and
        // 0.15 s out.
        const float half = float(part.animInterval) / 2000.f;
        auto* item = layers_[which].acquire([&](engine::NodePool<Actor>::Item& made) {
            made.node = Actor::create(part.file, art::columns(part), art::rows(part));
            made.actions[0] =
                engine::Sequence::create(engine::FadeTo::create(half, 255), engine::FadeTo::create(half, 0));
        });
        if (!item) continue;
        Actor* actor = item->node.get();
        // The fade ends at opacity 0, which a reused actor would otherwise still have.
        actor->setOpacity(255);
        const int c = actor->columns;
        actor->setPosition(judgePoint);
        actor->setScale(scale.width, scale.height);
        const float interval = float(part.animInterval) / 1000.f;
        // One row of cells, ending on the row's last cell rather than the next row's first.
        if (actor->rows >= 4) {
            // A big note's lower layer takes the large rows, two below its grade's row.
            const int row = gaugeCode(grade) + (!isUpper && big ? 2 : 0);
            // With 5 columns, a big good's lower layer takes row 1 + 2 = 3 and plays cells 15 to
            // 19, while its upper layer starts in row 1 with cells 5 to 9.
            actor->gotoAndStop(c * row, c * (row + 1) - 1, interval, true);
        } else {
            actor->setColor({part.color.r, part.color.g, part.color.b});
            actor->gotoAndStop(0, c - 1, interval, true);
        }
        // A big note's upper layer waits for the second hit before it goes.
        actor->removeWhenDone = !(isUpper && big);
        // A single cell has no frames to step through, so the picture fades in and out instead.
        if (isUpper && actor->columns == 1 && actor->rows == 1) {
            actor->setOpacity(0);
            actor->runAction(item->actions[0]);
        }
        screen.addChild(actor, isUpper ? PlayZ::UpperExplosion : PlayZ::LowerExplosion);
        if (isUpper) upperActor = actor;
    }
    return upperActor;
}

void HitExplosion::enlarge(Actor* upper) {
    if (!upper) return;
    // Two rows further down are the large cells: with 5 columns the shift is 10, and cells 5 to 9
    // become 15 to 19. The steps are changed in place, so call this once per shown actor.
    const int shift = 2 * art::columns(art::part(ThemePart::EXPLOSION_UPPER));
    for (AnimeSequence& step : upper->sequence) step.cell += shift;
    release(upper);
}

void HitExplosion::release(Actor* upper) {
    if (!upper) return;
    upper->removeWhenDone = true;
    // An animation that has already ended will not act on the flag any more, so the actor is taken
    // off here; one still playing goes at its end.
    if (!upper->playing && upper->getParent()) upper->removeFromParent();
}
