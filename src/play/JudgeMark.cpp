#include "play/JudgeMark.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "play/PlayArt.h"

void JudgeMark::show(engine::Node& screen, int m, engine::Vec2 judgePoint) {
    const ImageParts& part = art::part(ThemePart::JUDGE);
    engine::RefPtr<engine::Texture2D> sheet = art::texture(part);
    if (!sheet) return;
    const float w = float(sheet->getPixelsWide());
    const float h = float(sheet->getPixelsHigh());
    const float cell = float(3 - m);
    const engine::Rect rect =
        art::rows(part) > 1 ? engine::Rect{0.f, cell * h / art::rows(part), w, h / art::rows(part)}
                            : engine::Rect{cell * w / art::columns(part), 0.f, w / art::columns(part), h};
    engine::RefPtr<engine::Sprite> mark = engine::Sprite::createWithTexture(sheet.get(), rect);
    if (!mark) return;
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    mark->setScale(scale.width, scale.height);
    mark->setPosition(judgePoint.x, judgePoint.y + theme.part(ThemePart::SFIELD).size.height * 0.25f *
                                                       scale.height * scale.height);
    screen.addChild(mark, kZOrder);
    mark->runAction(engine::Sequence::create(engine::JumpBy::create(0.1f, {0.f, 0.f}, 8.f * scale.height, 1),
                                             engine::DelayTime::create(0.1f), engine::FadeTo::create(0.1f, 0),
                                             engine::RemoveSelf::create()));
}
