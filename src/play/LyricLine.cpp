/*
 * Shows the lyric that belongs to a clock time in a single label. `showAt` searches the whole
 * sorted list on each call, so the clock may jump back as well as forward, and the label is
 * changed only when the number of lyrics begun differs from `shown_`.
 */
#include "play/LyricLine.h"

#include <algorithm>

#include "play/PlayArt.h"
#include "settings/Config.h"

engine::RefPtr<LyricLine> LyricLine::create(std::vector<Lyric> lyrics) {
    engine::RefPtr<LyricLine> line(new LyricLine());
    line->lyrics_ = std::move(lyrics);
    return line->init() ? line : nullptr;
}

bool LyricLine::init() {
    if (!Node::init()) return false;
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    const ImageParts& field = theme.part(ThemePart::SFIELD);
    label_ = Config::createLabel("", kTextSize * scale.height, true);
    if (!label_) return false;
    label_->setTextColor({255, 255, 255, 255});
    label_->enableOutline({29, 26, 43, 255}, 2);
    label_->setAlignment(engine::TextHAlignment::Center);
    // The top of the text sits a little below the lane; more lines grow downwards.
    label_->setAnchorPoint({0.5f, 1.f});
    // The text's top lies 40 - 14 = 26 theme units below the lane's bottom edge.
    label_->setPosition(art::screenPoint(
        {field.position.x, field.position.y + field.size.height * 0.5f + kBelowLane - kTextSize * 0.5f}));
    maxWidth_ = field.size.width * scale.width;
    addChild(label_);
    return true;
}

void LyricLine::showAt(double clock) {
    // Counts the lyrics whose time is not after `clock`: for times 1000 and 2000, clock 999 gives
    // 0, 1000 gives 1 and 2500 gives 2.
    const auto inForce = std::upper_bound(lyrics_.begin(), lyrics_.end(), clock,
                                          [](double at, const Lyric& lyric) { return at < lyric.time; });
    const size_t count = static_cast<size_t>(inForce - lyrics_.begin());
    if (count == shown_) return;
    shown_ = count;
    label_->setString(count == 0 ? std::string() : lyrics_[count - 1].text);
    const float width = label_->getContentSize().width;
    // A text 1200 wide with 900 allowed is scaled to 0.75; one that fits must get 1 back after a
    // narrowed one.
    label_->setScaleX(width > maxWidth_ && width > 0.f ? maxWidth_ / width : 1.f);
}

const std::string& LyricLine::text() const {
    return label_->getString();
}
