/*
 * Draws hit errors on a horizontal scale. The zones are drawn once when the bar is made; the ticks
 * and the mean marker share a second node above them, which is cleared and redrawn from the trail
 * on every hit and on every update while hits are held. Zones, ticks and marker all get their
 * place from xOf, so they stay on one scale.
 */
#include "play/HitErrorBar.h"

#include <algorithm>
#include <cmath>

namespace my {

namespace {

const engine::Color4B kBadZone{52, 40, 64, 200};
const engine::Color4B kGoodZone{64, 150, 224, 220};
const engine::Color4B kGreatZone{250, 196, 60, 235};
const engine::Color4B kCentre{255, 255, 255, 255};
const engine::Color4B kMean{255, 96, 64, 255};

}  // namespace

engine::RefPtr<HitErrorBar> HitErrorBar::create(double greatMs, double goodMs, double badMs,
                                                engine::Size size) {
    engine::RefPtr<HitErrorBar> bar(new HitErrorBar(greatMs, goodMs, badMs));
    // Null when initWithSize refuses the windows or the size.
    return bar->initWithSize(size) ? bar : nullptr;
}

HitErrorBar::HitErrorBar(double greatMs, double goodMs, double badMs) : windows_{greatMs, goodMs, badMs} {}

bool HitErrorBar::initWithSize(engine::Size size) {
    // The bad window is the divisor in xOf, so it must be above 0.
    if (!init() || windows_[2] <= 0 || size.width <= 0 || size.height <= 0) return false;
    // Has to come before drawZones, which reads the size back.
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    zones_ = engine::DrawNode::create();
    ticks_ = engine::DrawNode::create();
    addChild(zones_.get());
    addChild(ticks_.get());
    drawZones();
    scheduleUpdate();
    return true;
}

float HitErrorBar::xOf(double errorMs) const {
    // With a bad window of 100 ms and a width of 200, an error of -50 gives share -0.5 and x = 50;
    // an error of 0 stands in the middle at 100.
    const double share = std::clamp(errorMs / windows_[2], -1.0, 1.0);
    return static_cast<float>((share + 1) * 0.5 * getContentSize().width);
}

void HitErrorBar::addHit(double errorMs) {
    trail_.add(errorMs);
    drawTicks();
}

void HitErrorBar::update(float dt) {
    // Age does not remove hits, so after the first one this redraws on each update, even when the
    // ticks have all faded.
    if (trail_.empty()) return;
    trail_.advance(dt);
    drawTicks();
}

void HitErrorBar::drawZones() {
    const float h = getContentSize().height;
    const float w = getContentSize().width;
    // Later rectangles cover earlier ones, hence the order bad, good, great, centre line.
    zones_->drawSolidRect({0, 0}, {w, h}, kBadZone);
    // The good and great windows may be set wider than the bad one: the zones then fill the bar.
    const float band = h * 0.2f;
    zones_->drawSolidRect({xOf(-windows_[1]), band}, {xOf(windows_[1]), h - band}, kGoodZone);
    zones_->drawSolidRect({xOf(-windows_[0]), band}, {xOf(windows_[0]), h - band}, kGreatZone);
    zones_->drawSolidRect({w * 0.5f - 0.75f, 0}, {w * 0.5f + 0.75f, h}, kCentre);
}

void HitErrorBar::drawTicks() {
    ticks_->clear();
    const float h = getContentSize().height;
    // Half a tick's width, at least 1 unit so that ticks on a low bar do not become too thin.
    const float half = std::max(1.f, h * 0.08f);
    for (const HitErrorTrail::Hit& hit : trail_.hits()) {
        const double opacity = HitErrorTrail::opacityOf(hit);
        // A faded hit gets no tick but still counts in the mean below.
        if (opacity <= 0) continue;
        const float x = xOf(hit.error);
        const auto alpha = static_cast<uint8_t>(std::lround(opacity * 255));
        ticks_->drawSolidRect({x - half, -h * 0.25f}, {x + half, h * 1.25f}, {255, 255, 255, alpha});
    }
    if (trail_.empty()) return;
    // A small triangle above the bar pointing down at the mean.
    const float x = xOf(trail_.mean());
    const float size = h * 0.6f;
    // The tip lies at 1.3 h, just above the ticks' upper end at 1.25 h.
    const engine::Vec2 marker[3] = {
        {x, h * 1.3f}, {x + size * 0.6f, h * 1.3f + size}, {x - size * 0.6f, h * 1.3f + size}};
    ticks_->drawSolidPolygon(marker, 3, kMean);
}

}  // namespace my
