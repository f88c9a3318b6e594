/*
 * Shows one cell of the grade sheet for 0.3 s on a sprite taken from a pool. The sprite and its
 * action are made once per pool item; cell, opacity, scale and position are set at each show,
 * because a reused mark still carries what its last run left.
 */
#include "play/JudgeMark.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "play/PlayArt.h"
#include "play/PlayLayers.h"

void JudgeMark::show(engine::Node& screen, Grade grade, engine::Vec2 judgePoint) {
    const ImageParts& part = art::part(ThemePart::JUDGE);
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    auto* item = marks_.acquire([&](engine::NodePool<engine::Sprite>::Item& made) {
        engine::RefPtr<engine::Texture2D> sheet = art::texture(part);
        if (!sheet) return;
        made.node = engine::Sprite::createWithTexture(sheet.get());
        made.actions[0] = engine::Sequence::create(
            engine::JumpBy::create(0.1f, {0.f, 0.f}, 8.f * scale.height, 1), engine::DelayTime::create(0.1f),
            engine::FadeTo::create(0.1f, 0), engine::RemoveSelf::create());
    });
    if (!item) return;
    engine::Sprite& mark = *item->node;
    const engine::Texture2D& sheet = *mark.getTexture();
    const float w = float(sheet.getPixelsWide());
    const float h = float(sheet.getPixelsHigh());
    const float cell = float(gaugeCode(grade));
    // Cells are stacked when the part has several rows, else they lie side by side: code 1 in a
    // sheet of 3 rows, 90 pixels high, starts at y = 30.
    mark.setTextureRect(art::rows(part) > 1
                            ? engine::Rect{0.f, cell * h / art::rows(part), w, h / art::rows(part)}
                            : engine::Rect{cell * w / art::columns(part), 0.f, w / art::columns(part), h});
    // The last run faded to 0, so a reused mark would stay invisible without this.
    mark.setOpacity(255);
    mark.setScale(scale.width, scale.height);
    mark.setPosition(judgePoint.x, judgePoint.y + theme.part(ThemePart::SFIELD).size.height * 0.25f *
                                                      scale.height * scale.height);
    screen.addChild(&mark, PlayZ::Effect);
    mark.runAction(item->actions[0]);
}
