/*
 * Builds up to two digit labels over the lane drum and switches between them by the size of the
 * combo. init makes one label per font that loads and records in large_ which font each tag holds;
 * setNumber then looks the labels up by tag, shows the one whose range fits and replays its pop.
 * The pops are created on first use and kept for later changes.
 */
#include "play/ComboDisplay.h"

#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "play/PlayArt.h"

engine::RefPtr<ComboDisplay> ComboDisplay::create() {
    engine::RefPtr<ComboDisplay> display(new ComboDisplay());
    return display->init() ? display : nullptr;
}

bool ComboDisplay::init() {
    if (!Node::init()) return false;
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    const ImageParts& drum = theme.part(ThemePart::MTAIKO);
    // A drum y of exactly 0 counts as not given, and the lane field's y is used instead.
    const float y0 = drum.position.y != 0.f ? drum.position.y : theme.part(ThemePart::SFIELD).position.y;
    int tag = 0;
    for (ThemePart which : {ThemePart::NUMBER_COMBO, ThemePart::NUMBER_COMBO_LARGE}) {
        const ImageParts& part = theme.part(which);
        const engine::Size cell = art::cellSize(part);
        // A font without a cell width or a label is skipped before tag advances, so if the small
        // font is missing the large one gets tag 0 and large_[0] becomes true.
        if (cell.width <= 0.f) continue;
        engine::RefPtr<LabelAtlasExt> label =
            LabelAtlasExt::create("0", part.file, cell.width, cell.height, '0', part.numberSpacing);
        if (!label) continue;
        label->setScale(scale.width, scale.height);
        label->setAnchorPoint({0.5f, 0.f});
        label->setPosition(
            drum.position.x * scale.width,
            art::window().height - (y0 + float(static_cast<int>(cell.height) / 2)) * scale.height);
        label->setColor({part.color.r, part.color.g, part.color.b});
        label->setOpacity(part.color.a);
        label->setVisible(false);
        large_[tag] = which == ThemePart::NUMBER_COMBO_LARGE;
        addChild(label, 0, tag++);
    }
    return true;
}

void ComboDisplay::setNumber(int32_t n) {
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    for (int tag = 0; tag < 2; ++tag) {
        auto* label = static_cast<LabelAtlasExt*>(getChildByTag(tag));
        if (!label) continue;
        // 99 picks the small font and 100 the large one; at 9 both tests fail and both labels are
        // hidden.
        const bool show = large_[tag] ? n >= 100 : n >= 10 && n <= 99;
        if (show) {
            label->setString(std::to_string(n));
            if (!pops_[tag])
                pops_[tag] = engine::Sequence::create(
                    engine::EaseOut::create(
                        engine::ScaleTo::create(0.08f, scale.width, 1.2f * scale.height).get(), 2.f),
                    engine::EaseIn::create(engine::ScaleTo::create(0.1f, scale.width, scale.height).get(),
                                           2.f));
            // The stored action is the same object each time, so a pop still running has to end
            // before it starts again. ScaleTo aims at absolute scales, so a label caught half
            // stretched still ends at its normal height.
            label->stopAllActions();
            label->runAction(pops_[tag]);
        }
        label->setVisible(show);
    }
}
