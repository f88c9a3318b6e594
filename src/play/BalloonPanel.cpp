/*
 * Shows a balloon or potato being hit as nodes on the play screen. No state is kept here: the
 * holder, panel and number carry tags, by which later calls find them to update or remove them. A
 * balloon begins with start, goes on with showCount and shake, and finishes with either burst or
 * end. Start hides the usual character, and both ways of finishing show it again.
 */
#include "play/BalloonPanel.h"

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "play/PlayArt.h"
#include "play/PlayLayers.h"

namespace {

int zOrder(bool potato) {
    return potato ? PlayZ::Potato : PlayZ::Balloon;
}

void removeTagged(engine::Node& screen, int tag) {
    if (engine::Node* child = screen.getChildByTag(tag)) child->removeFromParent();
}

void showBonus(engine::Node& screen, int32_t bonus) {
    const ImageParts& part = art::part(ThemePart::NUMBER_POTATO);
    engine::RefPtr<LabelAtlasExt> label = art::numberLabel(part, art::numberText(part, bonus), 1.f);
    if (!label) return;
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const engine::Size window = art::window();
    label->setAnchorPoint({0.5f, 0.5f});
    label->setScale(scale.width, scale.height);
    label->setPosition(window.width * 0.5f, window.height * 0.5f);
    screen.addChild(label, PlayZ::PotatoBonus);
    const float sx = scale.width;
    const float sy = scale.height;
    label->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleTo::create(0.1f, 2.4f * sx, sy).get(), 1.7f),
        engine::EaseIn::create(engine::ScaleTo::create(0.1f, 2.f * sx, sy).get(), 1.7f),
        engine::DelayTime::create(0.4f),
        engine::EaseOut::create(engine::ScaleTo::create(0.4f, 4.f * sx, sy).get(), 1.7f),
        engine::RemoveSelf::create()));
    // Runs beside the scaling: 0.6 s covers its first three steps (0.1 + 0.1 + 0.4), so the fade
    // goes with the last stretch and is over when the label is removed at 1 s.
    label->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.6f), engine::FadeTo::create(0.4f, 0)));
}

}  // namespace

Actor* BalloonPanel::start(engine::Node& screen, bool potato, engine::Node* player) {
    const ImageParts& part = art::part(ThemePart::PLAYERCHAR_BALLOON);
    engine::RefPtr<Actor> holder = Actor::create(part.file, art::columns(part), art::rows(part));
    // Clearing an old holder and hiding the player come before the null check, so they happen
    // without a picture too; burst and end still bring the player back then.
    removeTagged(screen, PlayTag::BalloonCharacter);
    if (player) player->setVisible(false);
    if (!holder) return nullptr;
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    holder->setPosition(art::screenPoint(part.position));
    holder->setScale(scale.width, scale.height);
    holder->gotoAndStop(0, 0, 0.f, true);
    screen.addChild(holder, zOrder(potato), PlayTag::BalloonCharacter);
    return holder.get();
}

void BalloonPanel::showCount(engine::Node& screen, bool potato, int32_t left) {
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    if (!screen.getChildByTag(PlayTag::BalloonPanel)) {
        if (engine::RefPtr<engine::Sprite> panel =
                art::placedSprite(potato ? ThemePart::BALLOON_POTATO : ThemePart::BALLOON_BURST))
            screen.addChild(panel, zOrder(potato), PlayTag::BalloonPanel);
    }
    const ImageParts& part = theme.part(potato ? ThemePart::NUMBER_POTATO : ThemePart::NUMBER_BURST);
    // The cast relies on this tag being given only to the label made below.
    auto* number = static_cast<LabelAtlasExt*>(screen.getChildByTag(PlayTag::BalloonNumber));
    if (!number) {
        engine::RefPtr<LabelAtlasExt> label =
            art::numberLabel(part, art::numberText(part, left), potato ? 1.f : part.numberSpacing);
        if (!label) return;
        label->setScale(scale.width, scale.height);
        const float y = art::screenPoint(part.position).y;
        if (potato) {
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(part.position.x * scale.width, y);
        } else {
            // Anchored at its right edge, half a cell past the part's position, so one digit is
            // centred there and longer numbers grow to the left. At scale 1 with x 100 and cells
            // 40 wide, the edge is at 120 and a single digit spans 80 to 120.
            label->setAnchorPoint({1.f, 0.5f});
            label->setPosition((part.position.x + art::cellSize(part).width * 0.5f) * scale.width, y);
        }
        screen.addChild(label, zOrder(potato), PlayTag::BalloonNumber);
        number = label.get();
    }
    number->setString(art::numberText(part, left));
}

void BalloonPanel::shake(Actor* holder) {
    if (!holder) return;
    holder->gotoAndStop(1, 1, 0.f, true);
    holder->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.15f),
        engine::CallFunc::create([holder] { holder->gotoAndStop(0, 0, 0.f, true); })));
}

void BalloonPanel::burst(engine::Node& screen, Actor* holder, bool potato, int32_t bonus,
                         engine::Node* player) {
    if (potato) showBonus(screen, bonus);
    removeTagged(screen, PlayTag::BalloonPanel);
    removeTagged(screen, PlayTag::BalloonNumber);
    if (!holder) {
        if (player) player->setVisible(true);
        return;
    }
    // A shake still waiting would otherwise put the resting picture back during the jump.
    holder->stopAllActions();
    holder->gotoAndStop(2, 2, 0.f, true);
    // Without its tag the holder is no longer found by start or end, so a balloon that follows
    // closely does not cut the jump short.
    holder->setTag(-1);
    const float height = 20.f * ThemeReader::getInstance()->getScale().height;
    // The callback runs half a second later; this reference keeps the player's node alive until
    // then, even if it leaves the screen.
    engine::RefPtr<engine::Node> back(player);
    holder->runAction(engine::Sequence::create(engine::JumpBy::create(0.5f, {0.f, 0.f}, height, 1),
                                               engine::CallFunc::create([back] {
                                                   if (back) back->setVisible(true);
                                               }),
                                               engine::RemoveSelf::create()));
}

void BalloonPanel::end(engine::Node& screen, engine::Node* player) {
    // A holder that has already burst is not among these and finishes its jump by itself.
    for (int tag : {PlayTag::BalloonCharacter, PlayTag::BalloonPanel, PlayTag::BalloonNumber})
        removeTagged(screen, tag);
    if (player) player->setVisible(true);
}
