#include "play/FlyingNote.h"

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "fx/Actor.h"
#include "fx/EffectSprite.h"
#include "play/PlayArt.h"

namespace {

bool isBig(int kind) {
    return kind == 3 || kind == 4 || kind == 6 || kind == 7 || kind == 9;
}

void burst(engine::Node& screen, engine::Vec2 target, int kind) {
    const ImageParts& part = art::part(ThemePart::SOUL_EXPLOSION);
    engine::RefPtr<Actor> actor = Actor::create(part.file, art::columns(part), art::rows(part));
    if (!actor) return;
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const int c = actor->columns;
    const int first = actor->rows > 1 && isBig(kind) ? c : 0;
    actor->setPosition(target);
    actor->setScale(scale.width, scale.height);
    actor->removeWhenDone = true;
    actor->gotoAndStop(first, first + c - 1, float(part.animInterval) / 1000.f, true);
    screen.addChild(actor, FlyingNote::kBurstZOrder);
}

// Each copy has an effect of its own: the white program's opacity is a property of the effect.
void flareCopy(engine::Node& screen, const Note& note, engine::Vec2 target) {
    const engine::Rect rect = note.getTextureRect();
    if (rect.size.width <= 0.f) return;
    engine::RefPtr<EffectSprite> copy = EffectSprite::create(art::part(ThemePart::NOTE).file, rect);
    engine::RefPtr<EffectWhite> white = EffectWhite::create();
    if (!copy || !white) return;
    copy->setEffect(white.get());
    copy->setPosition(target);
    copy->setVisible(false);
    copy->setOpacity(0);
    copy->setScale(note.getScaleX(), note.getScaleY());
    screen.addChild(copy, FlyingNote::kZOrder);
    copy->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create(),
                                             engine::FadeTo::create(0.2f, 255),
                                             engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()));
}

}  // namespace

void FlyingNote::jump(engine::Node& screen, Note& note, engine::Vec2 target, bool flare) {
    const ThemeReader& theme = *ThemeReader::getInstance();
    const float height = float(theme.noteBound[1]) * theme.getScale().height * 0.5f;
    engine::Node* parent = &screen;
    const int kind = note.kind;
    note.runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::JumpTo::create(0.5f, target, height, 1).get(), 1.7f),
        engine::CallFunc::create([parent, target, kind] { burst(*parent, target, kind); }),
        engine::DelayTime::create(0.2f), engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()));
    if (flare) flareCopy(screen, note, target);
}
