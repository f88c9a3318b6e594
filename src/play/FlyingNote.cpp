/*
 * Plays the effects of a hit note from three sets of pooled nodes. A launch sends the note on a
 * jump to the target and at once places a hidden white copy there. The note's own action sequence
 * calls the burst when it lands after 0.5 s, the moment the copy is due to show. Note and copy
 * both take themselves off the screen after 1.2 s.
 */
#include "play/FlyingNote.h"

#include "chart/NoteBase.h"
#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "play/PlayArt.h"
#include "play/PlayLayers.h"

namespace {

// Big notes, the big roll and balloons fly as big notes.
bool fliesBig(int32_t kind) {
    return NoteKind::isBig(kind) || NoteKind::isBalloon(kind);
}

}  // namespace

void FlyingNote::launch(engine::Node& screen, int32_t kind, engine::Vec2 from, engine::Size scale,
                        engine::Vec2 target) {
    // Node and action sequence are built once per pooled note. The sequence keeps the screen and
    // target of that first launch, and a pointer to this object, so one FlyingNote serves one
    // screen with a fixed target and must outlive the flights it started.
    auto* item = notes_[kind].acquire([&](engine::NodePool<Note>::Item& made) {
        made.node = Note::create(kind, 0.f, 0.f, 0.f, 0);
        const ThemeReader& theme = *ThemeReader::getInstance();
        const float height = float(theme.noteBound[1]) * theme.getScale().height * 0.5f;
        engine::Node* parent = &screen;
        made.actions[0] = engine::Sequence::create(
            engine::EaseOut::create(engine::JumpTo::create(0.5f, target, height, 1).get(), 1.7f),
            engine::CallFunc::create([this, parent, target, kind] { burst(*parent, target, kind); }),
            engine::DelayTime::create(0.2f), engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create());
    });
    if (!item) return;
    Note& note = *item->node;
    // The last flight left a reused note faded to 0 and at the target, so its look and place are
    // set again before it is shown.
    note.setOpacity(255);
    note.setPosition(from);
    note.setScale(scale.width, scale.height);
    screen.addChild(&note, PlayZ::Effect);
    note.runAction(item->actions[0]);
    flare(screen, note, target);
}

void FlyingNote::burst(engine::Node& screen, engine::Vec2 target, int32_t kind) {
    const ImageParts& part = art::part(ThemePart::SOUL_EXPLOSION);
    auto* item = bursts_.acquire([&](engine::NodePool<Actor>::Item& made) {
        made.node = Actor::create(part.file, art::columns(part), art::rows(part));
    });
    if (!item) return;
    Actor& actor = *item->node;
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const int c = actor.columns;
    // The second row holds the big burst: with 8 columns a big note plays frames 8 to 15, a small
    // one 0 to 7. A picture with one row serves both.
    const int first = actor.rows > 1 && fliesBig(kind) ? c : 0;
    actor.setPosition(target);
    actor.setScale(scale.width, scale.height);
    actor.removeWhenDone = true;
    actor.gotoAndStop(first, first + c - 1, float(part.animInterval) / 1000.f, true);
    screen.addChild(&actor, PlayZ::Burst);
}

// Each copy has an effect of its own: the white program's opacity is a property of the effect.
void FlyingNote::flare(engine::Node& screen, const Note& note, engine::Vec2 target) {
    const engine::Rect rect = note.getTextureRect();
    if (rect.size.width <= 0.f) return;
    auto* item = copies_.acquire([&](engine::NodePool<EffectSprite>::Item& made) {
        engine::RefPtr<EffectSprite> copy = EffectSprite::create(art::part(ThemePart::NOTE).file, rect);
        engine::RefPtr<EffectWhite> white = EffectWhite::create();
        // Returning here leaves the item without a node, so no copy lacking its white effect is
        // kept.
        if (!copy || !white) return;
        copy->setEffect(white.get());
        made.node = copy;
        made.actions[0] = engine::Sequence::create(
            engine::DelayTime::create(0.5f), engine::Show::create(), engine::FadeTo::create(0.2f, 255),
            engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create());
    });
    if (!item) return;
    EffectSprite& copy = *item->node;
    // The copies are shared by all kinds, so a reused one may still have another note's rectangle.
    copy.setTextureRect(rect);
    copy.setPosition(target);
    copy.setVisible(false);
    copy.setOpacity(0);
    copy.setScale(note.getScaleX(), note.getScaleY());
    screen.addChild(&copy, PlayZ::Effect);
    copy.runAction(item->actions[0]);
}
