/*
 * Reveals a picture across the window as a wipe with a soft front. body shows the part already
 * revealed, and edge is a strip of edgeWidth picture units ahead of it that fades from opaque to
 * clear. Each setUserData call takes a pointer to a float progress and works out both cut-outs and
 * positions from it. vertical_ chooses the axis and side the end the wipe starts from.
 */
#include "fx/FadeTextureLayer.h"

#include <algorithm>

#include "engine/Director.h"

using engine::Color4B;
using engine::Sprite;

bool FadeTextureLayer::initWithFile(const std::string& picture, float width, int wipeSide) {
    if (!Layer::init()) return false;
    body = SpriteExt::create(picture);
    edge = SpriteExt::create(picture);
    if (!body || !edge) return false;
    const engine::Size window = engine::Director::getInstance().getWinSize();
    const engine::Size size = body->getTexture()->getContentSize();
    fillScale = {window.width / size.width, window.height / size.height};
    edgeWidth = width;
    for (SpriteExt* sprite : {body.get(), edge.get()}) {
        sprite->setScale(fillScale.width, fillScale.height);
        sprite->setVisible(false);
        addChild(sprite);
    }
    changeType(wipeSide);
    return true;
}

void FadeTextureLayer::changeType(int wipeSide) {
    side = wipeSide;
    place();
    // The two corners at the wipe's front (away from the body) are clear, the others opaque.
    const bool frontLow = side == 1;
    // The colours blend across the strip from corner to corner, which gives the soft front. Side 1
    // wipes from the right or top, so its front is the low end.
    const Color4B clear{0, 0, 0, 0}, opaque{255, 255, 255, 255};
    using C = Sprite::Corner;
    if (vertical_) {
        edge->setCornerColor(C::BottomLeft, frontLow ? clear : opaque);
        edge->setCornerColor(C::BottomRight, frontLow ? clear : opaque);
        edge->setCornerColor(C::TopLeft, frontLow ? opaque : clear);
        edge->setCornerColor(C::TopRight, frontLow ? opaque : clear);
    } else {
        edge->setCornerColor(C::TopLeft, frontLow ? clear : opaque);
        edge->setCornerColor(C::BottomLeft, frontLow ? clear : opaque);
        edge->setCornerColor(C::TopRight, frontLow ? opaque : clear);
        edge->setCornerColor(C::BottomRight, frontLow ? opaque : clear);
    }
}

void FadeTextureLayer::place() {
    const engine::Size window = engine::Director::getInstance().getWinSize();
    // The anchor sits at the end the wipe starts from, so a sprite's position names that end of
    // its span.
    const engine::Vec2 anchor =
        vertical_ ? engine::Vec2(0.5f, side == 1 ? 1.f : 0.f) : engine::Vec2(side == 1 ? 1.f : 0.f, 0.5f);
    const engine::Vec2 at = vertical_ ? engine::Vec2(window.width / 2.f, side == 1 ? window.height : 0.f)
                                      : engine::Vec2(side == 1 ? window.width : 0.f, window.height / 2.f);
    for (SpriteExt* sprite : {body.get(), edge.get()}) {
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
    }
}

// The span runs in picture units from the left or bottom, while the position is in window units.
// For a 100 high picture, the vertical span 0 to 30 starts at row 70.
void FadeTextureLayer::showSpan(SpriteExt& sprite, float from, float to, float at) {
    const engine::Size size = sprite.getTexture()->getContentSize();
    if (vertical_) {
        // Picture rows run downwards, the window's axis upwards.
        sprite.setTextureRect({0.f, size.height - to, size.width, to - from});
        sprite.setPositionY(at);
    } else {
        sprite.setTextureRect({from, 0.f, to - from, size.height});
        sprite.setPositionX(at);
    }
    sprite.setVisible(true);
}

void FadeTextureLayer::setUserData(void* data) {
    Layer::setUserData(data);
    if (!body || !data) return;
    const float progress = *static_cast<const float*>(data);
    const float a = std::min(1.f, progress * 1.05f);
    if (a == 0.f) {
        body->setVisible(false);
        edge->setVisible(false);
        return;
    }
    const engine::Size window = engine::Director::getInstance().getWinSize();
    const engine::Size size = body->getTexture()->getContentSize();
    const float length = vertical_ ? size.height : size.width;  // P
    const float span = vertical_ ? window.height : window.width;
    const float s = vertical_ ? fillScale.height : fillScale.width;
    const float e = edgeWidth;
    // d is how far the front has come and c how much is solid, in picture units. The way is the
    // picture plus the edge, so at a = 1 the edge has left the window. Length 1000, edge 100 and
    // progress 0.5 give a = 0.525, d = 577.5 and c = 477.5.
    const float d = (e + length) * a;
    const float c = d - e;
    const bool far = side == 1;

    // Until the whole edge is in, the strip slides in from outside the window: d 40, e 100 and
    // scale 1 put it at -60. At d = e it sits at 0, where the body takes over without a jump.
    if (d <= e) {
        body->setVisible(false);
        if (far)
            showSpan(*edge, length - e, length, span + (e - d) * s);
        else
            showSpan(*edge, 0.f, e, -(e - d) * s);
        return;
    }
    if (far) {
        showSpan(*body, length - c, length, span);
        showSpan(*edge, length - c - e, length - c, span - c * s);
    } else {
        showSpan(*body, 0.f, c, 0.f);
        showSpan(*edge, c, c + e, c * s);
    }
}
