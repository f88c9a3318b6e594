/*
 * Shows a text by having the backend render it into an image, which becomes a texture drawn as one
 * quad. Setters store their value and call markDirty(); updateContent() then rebuilds the texture,
 * at once if a backend is active, otherwise at a later draw() or getTexture() that finds one. It
 * also computes the text size and origin with which draw() places the quad inside the content box.
 * The create functions return null when no font file is found.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/TextEntryDialog.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// A font file named directly or found through the file search paths.
std::string findFontFile(const std::string& name) {
    const FileUtils& files = FileUtils::getInstance();
    return files.isFileExist(name) ? files.fullPathForFilename(name) : std::string();
}

}  // namespace

// Takes fontName as a file first. Otherwise only the weight counts: a name containing "bold" in
// any letter case, such as "MyFont-Bold", selects the heavy list, and the family is ignored.
std::string Label::systemFontPath(const std::string& fontName) {
    if (std::string file = findFontFile(fontName); !file.empty()) return file;
    std::string lower(fontName);
    // The unsigned char parameter is needed: tolower is undefined for most negative values, which
    // UTF-8 bytes become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool bold = lower.find("bold") != std::string::npos;
    // Installed fonts with Japanese glyphs, best first (Debian's fonts-noto-cjk and fonts-migmix).
    const char* regular[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                             "/usr/share/fonts/truetype/migmix/migmix-1p-regular.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    const char* heavy[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                           "/usr/share/fonts/truetype/migmix/migmix-1p-bold.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    const FileUtils& files = FileUtils::getInstance();
    for (const char* path : bold ? heavy : regular)
        if (files.isFileExist(path)) return path;
    // Gives a bold name a regular face when no bold file is installed.
    for (const char* path : regular)
        if (files.isFileExist(path)) return path;
    return {};
}

Label::Label() {
    anchorPoint_ = {0.5f, 0.5f};
}

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    RefPtr<Label> label(new Label());
    return label->initWithFont(text, findFontFile(fontFile), fontSize, dimensions, h, v) ? label : nullptr;
}

RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                          float fontSize, const Size& dimensions, TextHAlignment h,
                                          TextVAlignment v) {
    RefPtr<Label> label(new Label());
    return label->initWithFont(text, systemFontPath(fontName), fontSize, dimensions, h, v) ? label : nullptr;
}

bool Label::initWithFont(const std::string& text, const std::string& fontPath, float fontSize,
                         const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    if (fontPath.empty() || !init()) return false;
    text_ = text;
    style_.fontPath = fontPath;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = h;
    vAlignment_ = v;
    // Comes last because it may render at once and needs the fields above.
    markDirty();
    return true;
}

void Label::markDirty() {
    dirty_ = true;
    // Rendering now gives the right content size as soon as a setter returns, so a caller can lay
    // out by it. Each effective setter call costs one rendering.
    if (Backend::active()) updateContent();
}

// Lines past kMaxLines are dropped without a mark, while a line that is too long ends in an
// ellipsis.
std::string Label::shownText(const std::string& text) {
    std::string shown;
    int lines = 0;
    size_t start = 0;
    // The test includes the end of the text so that a trailing newline yields its empty line: for
    // "a\n", of size 2, start is 2 after the first pass and a second line is added.
    while (start <= text.size() && lines < kMaxLines) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::string cut = limitTextLength(line, kMaxLineLength);
        if (lines++ > 0) shown += '\n';
        // Cut one shorter to make room for the ellipsis within the limit.
        shown += cut.size() < line.size() ? limitTextLength(cut, kMaxLineLength - 1) + "\u2026" : cut;
        start = end + 1;
    }
    return shown;
}

void Label::setString(const std::string& text) {
    // Spares a rendering when a caller sets the same text every frame.
    if (text == text_) return;
    text_ = text;
    markDirty();
}

void Label::setTextColor(const Color4B& color) {
    if (color == style_.color) return;
    style_.color = color;
    markDirty();
}

void Label::enableOutline(const Color4B& color, int width) {
    style_.outlineColor = color;
    // A negative width counts as 0, the value disableEffect() uses for no outline.
    style_.outlineWidth = std::max(0, width);
    markDirty();
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
    style_.shadow = true;
    style_.shadowColor = color;
    shadowOffset_ = offset;
    markDirty();
}

void Label::disableEffect() {
    // Only the switches are reset; the colours and the shadow offset stay stored.
    style_.shadow = false;
    style_.outlineWidth = 0;
    markDirty();
}

void Label::setDimensions(float width, float height) {
    if (Size(width, height) == dimensions_) return;
    dimensions_ = {width, height};
    markDirty();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlignment_ && v == vAlignment_) return;
    hAlignment_ = h;
    vAlignment_ = v;
    markDirty();
}

Texture2D* Label::getTexture() {
    // Catches up on changes made while no backend was active. The label keeps its reference: the
    // result may be null, and a later change may replace the texture.
    updateContent();
    return texture_.get();
}

void Label::updateContent() {
    Backend* backend = Backend::active();
    // Without a backend dirty_ stays set, so the work is postponed and not lost.
    if (!dirty_ || !backend) return;
    // Cleared before rendering, so a failed rendering is tried again only after the next change
    // and not on each draw.
    dirty_ = false;
    // Whole sizes from 1 up: 17.5 gives 18 and 0.2 gives 1.
    style_.fontSize = std::max(1, int(std::lround(fontSize_)));
    style_.shadowDx = int(std::lround(shadowOffset_.width));
    // The sign flips because y points up in the node, as the Top alignment below shows: a height
    // of -2, a shadow below the text, becomes 2.
    style_.shadowDy = int(std::lround(-shadowOffset_.height));
    style_.wrapWidth = int(std::lround(dimensions_.width));
    style_.align = hAlignment_ == TextHAlignment::Center  ? TextStyle::Align::Center
                   : hAlignment_ == TextHAlignment::Right ? TextStyle::Align::Right
                                                          : TextStyle::Align::Left;
    Image image;
    if (!backend->renderText(shownText(text_), style_, image) || image.width == 0) {
        texture_ = nullptr;
        textSize_ = {};
    } else {
        // Must precede reduceToFit(), which may shrink the image; layout and quad go by the full
        // text size.
        textSize_ = {float(image.width), float(image.height)};
        // A text wider than the device's largest texture is drawn from a smaller picture over the
        // same box rather than not at all.
        reduceToFit(image, TextureCache::getInstance().getMaxTextureSize());
        // A count of 1 means that only this label holds the texture, so its picture can be
        // replaced in place. Another holder would see its picture change, so it keeps the old
        // texture and the label takes a new one.
        if (texture_ && texture_->getReferenceCount() == 1)
            texture_->updateImage(std::move(image));
        else
            texture_ = Texture2D::create(std::move(image));
    }
    Size box = textSize_;
    if (dimensions_.width > 0.f) box.width = dimensions_.width;
    if (dimensions_.height > 0.f) box.height = dimensions_.height;
    // In a box 200 wide a text of 120 leaves 80: it starts at 0 for Left, 40 for Center and 80 for
    // Right. A text wider than the box makes this negative and sticks out: 240 centred starts at
    // -20.
    const float freeX = box.width - textSize_.width;
    const float freeY = box.height - textSize_.height;
    textOrigin_.x = hAlignment_ == TextHAlignment::Center  ? freeX / 2.f
                    : hAlignment_ == TextHAlignment::Right ? freeX
                                                           : 0.f;
    textOrigin_.y = vAlignment_ == TextVAlignment::Center ? freeY / 2.f
                    : vAlignment_ == TextVAlignment::Top  ? freeY
                                                          : 0.f;
    setContentSize(box);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t) {
    updateContent();
    // The texture is null after a failed rendering or one of width 0.
    if (!texture_ || displayedOpacity_ == 0) return;
    Quad q;
    q.setCorners(nodeToWorld, {textOrigin_.x, textOrigin_.y, textSize_.width, textSize_.height});
    // Cell and picture size are the same, so the quad shows the whole texture even if
    // reduceToFit() made it smaller.
    q.setTextureCell({0.f, 0.f, textSize_.width, textSize_.height}, textSize_);
    // Starts from white because the text colour is already in the picture; only the node's colour
    // and opacity are applied here.
    q.setColor(vertexColor({255, 255, 255, 255}, displayedColor_, displayedOpacity_, blend_));
    renderer.addQuad(getGlobalZOrder(), texture_.get(), blend_, q);
}

}  // namespace engine
