/*
 * Builds two demo scenes that show transformed, blended and clipped sprites, labels and running
 * actions, and plays them in a window or for a set number of headless frames. The pictures are
 * made in code on first use and kept in the shared texture cache under "demo/" keys, so a scene
 * that is built again finds them there. Each scene carries a one-shot timer that fades to a newly
 * built copy of the other, and so the two alternate. The backend has to be in place before a scene
 * is built, because building reads the visible size and renders text.
 */
#include "demos/EngineDemo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Backend.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/LabelAtlas.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TransitionFade.h"
#include "host/Surface.h"

namespace demos {

using namespace engine;

namespace {

// The first fade starts so that a 120-frame headless run ends early in it, with every element
// of the first scene still in sight.
constexpr float kFirstSceneSeconds = 1.7f;
constexpr float kSecondSceneSeconds = 3.f;
// Used for the fades in both directions. At 60 frames a second, a 120-frame run ends at 2.0 s,
// which is 0.3 s into the first fade.
constexpr float kFadeSeconds = 2.f;

// Pixels are RGBA rows without padding, so in a 128-wide image (3, 2) starts at byte (2 * 128 + 3)
// * 4 = 1036. Nothing is checked here: x and y must lie inside the image.
void put(Image& image, int x, int y, Color4B c) {
    uint8_t* p = image.pixels.data() + (size_t(y) * image.width + x) * 4;
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

// All bytes zero means fully transparent, which digitSheet relies on for the space around its
// glyphs.
Image blank(int w, int h) {
    return Image{w, h, std::vector<uint8_t>(size_t(w) * h * 4, 0)};
}

// A drum face: red centre, white ring, dark rim, soft edge.
Image drumImage() {
    const int n = 128;
    Image image = blank(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The half pixel measures from pixel centres, so columns 63 and 64 are equally far
            // from the middle and the disc is symmetric.
            float r = std::hypot(x + 0.5f - n / 2.f, y + 0.5f - n / 2.f);
            Color4B c = r < 38   ? Color4B{230, 60, 40, 255}
                        : r < 50 ? Color4B{250, 245, 230, 255}
                                 : Color4B{60, 40, 30, 255};
            // A stripe across the centre shows the rotation.
            if (std::abs(y - n / 2) < 5 && r < 38) c = {255, 200, 60, 255};
            // Alpha drops from full at radius 60 to nothing at 61, a one-pixel soft edge: r =
            // 60.25 gives 0.75, or 191. The clamp also makes the corners, up to about 90 away,
            // transparent.
            c.a = uint8_t(std::clamp(61.f - r, 0.f, 1.f) * 255.f);
            put(image, x, y, c);
        }
    return image;
}

// White light fading out from the centre.
Image glowImage() {
    const int n = 128;
    Image image = blank(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // 1 at the centre, 0 at radius 64. The corners lie farther out and would go negative
            // without the clamp.
            float t =
                std::clamp(1.f - std::hypot(x + 0.5f - n / 2.f, y + 0.5f - n / 2.f) / (n / 2.f), 0.f, 1.f);
            // The gain of 1.6 gives a solid core: alpha is full while t is at least 0.625, within
            // 24 pixels of the centre, then fades; at radius 48 it is about 102. The colour stays
            // white so that each sprite's tint decides the light.
            put(image, x, y, {255, 255, 255, uint8_t(std::min(1.f, 1.6f * t) * 255.f)});
        }
    return image;
}

// Pixels with the same x + y share a colour, which makes diagonal bands: (3, 4) sums to 7 and is
// dark, (3, 5) sums to 8 and starts the light band.
Image stripeImage() {
    const int n = 64;
    Image image = blank(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            put(image, x, y, ((x + y) / 8) % 2 ? Color4B{40, 170, 200, 255} : Color4B{20, 60, 120, 255});
    return image;
}

// Digits "0".."9" rasterised into equal cells, for the atlas label.
Image digitSheet(int cellW, int cellH) {
    Image sheet = blank(cellW * 10, cellH);
    Backend* backend = Backend::active();
    TextStyle style;
    style.fontPath = Label::systemFontPath("sans bold");
    style.fontSize = cellH - 8;
    style.color = {255, 230, 90, 255};
    style.outlineWidth = 2;
    style.outlineColor = {120, 40, 0, 255};
    // Without a backend, or when one digit cannot be rendered, the cells concerned stay
    // transparent and the other digits keep their places.
    for (int d = 0; d < 10 && backend; ++d) {
        Image glyph;
        if (!backend->renderText(std::string(1, char('0' + d)), style, glyph)) continue;
        // Centres the glyph in its cell: digit 3, 20 wide in a 36-wide cell, starts at 108 + 8 =
        // 116. A glyph larger than the cell gets a negative margin.
        const int ox = d * cellW + (cellW - glyph.width) / 2, oy = (cellH - glyph.height) / 2;
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                const int sx = ox + x, sy = oy + y;
                // Cuts an oversized glyph at its cell, so it neither spills into the next digit
                // nor writes outside the sheet.
                if (sx < d * cellW || sx >= (d + 1) * cellW || sy < 0 || sy >= cellH) continue;
                const uint8_t* p = glyph.pixels.data() + (size_t(y) * glyph.width + x) * 4;
                put(sheet, sx, sy, {p[0], p[1], p[2], p[3]});
            }
    }
    return sheet;
}

// On a hit `make` is not called, so each key must stand for one picture. The returned pointer owns
// nothing: the cache's own reference keeps the texture alive after the local one is gone.
Texture2D* texture(const std::string& key, Image (*make)()) {
    TextureCache& cache = TextureCache::getInstance();
    if (RefPtr<Texture2D> t = cache.getTextureForKey(key)) return t.get();
    return cache.addImage(make(), key).get();
}

// Returns null when the label cannot be made; the scene then just lacks that caption.
RefPtr<Label> caption(Node* parent, const std::string& text, float x, float y) {
    RefPtr<Label> label = Label::createWithSystemFont(text, "sans", 20);
    if (!label) return nullptr;
    label->setPosition(x, y);
    label->setTextColor({200, 210, 230, 255});
    parent->addChild(label);
    return label;
}

// The parent holds the sprite, so a caller may drop the returned reference or use it to adjust the
// sprite further.
RefPtr<Sprite> drum(Node* parent, float x, float y) {
    RefPtr<Sprite> s = Sprite::createWithTexture(texture("demo/drum", drumImage));
    s->setPosition(x, y);
    parent->addChild(s);
    return s;
}

RefPtr<Scene> createSecondScene();

void addTransformedSprites(Node* root) {
    drum(root, 110, 470)->setRotation(25.f);
    RefPtr<Sprite> big = drum(root, 265, 470);
    big->setScale(1.45f);
    big->setColor({110, 170, 255});
    RefPtr<Sprite> small = drum(root, 420, 470);
    small->setScale(0.7f, 1.1f);
    small->setRotation(-40.f);
    small->setColor({120, 255, 140});
    caption(root, "回転・拡大・色付け  rotate / scale / tint", 265, 375);
}

// The picture is plain white, 4 x 4 pixels of 4 bytes, scaled to 400 x 88; the gradient comes from
// the corner colours alone.
void addGradient(Node* root) {
    RefPtr<Sprite> g = Sprite::createWithTexture(texture("demo/white", [] {
        return Image{4, 4, std::vector<uint8_t>(64, 255)};
    }));
    g->setScale(100.f, 22.f);
    g->setPosition(265, 300);
    g->setCornerColor(Sprite::Corner::BottomLeft, {255, 40, 40, 255});
    g->setCornerColor(Sprite::Corner::BottomRight, {255, 230, 40, 255});
    g->setCornerColor(Sprite::Corner::TopRight, {40, 200, 255, 255});
    g->setCornerColor(Sprite::Corner::TopLeft, {200, 60, 255, 255});
    root->addChild(g);
    caption(root, "corner colours", 265, 235);
}

// Each glow has a radius of 64 * 1.25 = 80 and the centres are at most 70 apart, so all three
// overlap in the middle and their red, green and blue add up towards white.
void addAdditive(Node* root) {
    const Color3B colors[] = {{255, 40, 40}, {40, 255, 40}, {60, 60, 255}};
    const Vec2 at[] = {{230, 125}, {300, 125}, {265, 70}};
    for (int i = 0; i < 3; ++i) {
        RefPtr<Sprite> s = Sprite::createWithTexture(texture("demo/glow", glowImage));
        s->setPosition(at[i]);
        s->setScale(1.25f);
        s->setColor(colors[i]);
        s->setBlendMode(BlendMode::Additive);
        root->addChild(s);
    }
    caption(root, "additive", 80, 30);
}

// The inner rectangle sticks out of the outer one. The wash is larger than the inner rectangle, so
// what shows of it reveals the combined clip: x 740 to 900, y 250 to 390. Neither clipping node is
// moved, so children keep the root's coordinates.
void addClipping(Node* root) {
    const Rect outerRect(540, 250, 360, 290), innerRect(740, 160, 280, 230);
    RefPtr<ClippingRectangleNode> outer = ClippingRectangleNode::create(outerRect);
    root->addChild(outer);
    RefPtr<Sprite> stripes = Sprite::createWithTexture(texture("demo/stripes", stripeImage));
    stripes->setScale(9.f);
    stripes->setPosition(720, 395);
    // The two moves cancel out, so the loop never drifts; at 64 * 9 = 576 units a side the stripes
    // still fill the outer rectangle when shifted by 60.
    stripes->runAction(
        RepeatForever::create(Sequence::create(RefPtr<FiniteTimeAction>(MoveBy::create(1.5f, {-60, 0})),
                                               RefPtr<FiniteTimeAction>(MoveBy::create(1.5f, {60, 0})))));
    outer->addChild(stripes);
    RefPtr<ClippingRectangleNode> inner = ClippingRectangleNode::create(innerRect);
    outer->addChild(inner);
    RefPtr<LayerColor> wash = LayerColor::create({255, 210, 60, 255}, 600, 600);
    wash->setPosition(600, 100);
    inner->addChild(wash);
    RefPtr<Sprite> spinner = drum(inner, 880, 260);
    spinner->setScale(2.6f);
    spinner->runAction(RepeatForever::create(RotateBy::create(4.f, 360.f)));

    // A child of the root, not of the clipping nodes, so the outlines show whole, and added after
    // them to lie on top.
    RefPtr<DrawNode> outlines = DrawNode::create();
    outlines->setLineWidth(2.f);
    outlines->drawRect(outerRect.origin, {outerRect.getMaxX(), outerRect.getMaxY()}, {255, 255, 255, 255});
    outlines->drawRect(innerRect.origin, {innerRect.getMaxX(), innerRect.getMaxY()}, {255, 150, 0, 255});
    root->addChild(outlines);
    caption(root, "nested clipping", 720, 560);
}

void addAtlasFrame(Node* root) {
    const Vec2 center(1110, 150);
    std::vector<Vec2> octagon;
    for (int i = 0; i < 8; ++i) {
        // The half step puts the first corner at 22.5 degrees, about (1249, 181), which gives the
        // octagon flat sides at top, bottom, left and right.
        const float a = float(M_PI) * (i + 0.5f) / 4.f;
        octagon.push_back({center.x + 150.f * std::cos(a), center.y + 80.f * std::sin(a)});
    }
    RefPtr<DrawNode> frame = DrawNode::create();
    frame->drawPolygon(octagon.data(), int(octagon.size()), {70, 30, 110, 220}, 10.f, {255, 140, 40, 255});
    root->addChild(frame);

    const int cellW = 36, cellH = 56;
    // texture() takes only makers without arguments, so the sheet, which needs the cell size, goes
    // to the cache directly. The size must match the one given to the label below, which finds
    // digits by cell.
    TextureCache& cache = TextureCache::getInstance();
    RefPtr<Texture2D> sheet = cache.getTextureForKey("demo/digits");
    if (!sheet) sheet = cache.addImage(digitSheet(cellW, cellH), "demo/digits");
    RefPtr<LabelAtlas> counter = LabelAtlas::createWithTexture("0000", sheet, cellW, cellH, '0');
    if (!counter) return;
    counter->setAnchorPoint({0.5f, 0.5f});
    counter->setPosition(center);
    root->addChild(counter);
    // Shows the frame counter; the label only lays out again when the text changes.
    counter->schedule(
        [label = counter.get()](float) {
            // The callback is scheduled on the label it changes; capturing a RefPtr instead of the
            // raw pointer would make the label hold itself alive.
            char text[16];
            // The remainder keeps the text at four digits: frame 12345 shows as "2345".
            std::snprintf(text, sizeof text, "%04u", Director::getInstance().getTotalFrames() % 10000);
            label->setString(text);
        },
        0.f, "count");
    caption(root, "atlas label in a polygon frame", 1110, 30);
}

void addActions(Node* root) {
    RefPtr<Sprite> actor = drum(root, 1110, 420);
    // Brings the different action types to the one pointer type handed to the sequence.
    auto step = [](auto action) { return RefPtr<FiniteTimeAction>(action); };
    // One pass takes 2.8 s. The rise of 90 and the jump back down cancel out, and the tint returns
    // to white, but the half turn stays, so every other pass starts upside down.
    actor->runAction(RepeatForever::create(Sequence::create(
        step(EaseSineOut::create(MoveBy::create(0.5f, {0, 90}))), step(JumpBy::create(0.8f, {0, -90}, 70, 2)),
        step(RotateBy::create(0.5f, 180.f)), step(TintTo::create(0.4f, 255, 120, 120)),
        step(TintTo::create(0.4f, 255, 255, 255)), step(DelayTime::create(0.2f)))));
    caption(root, "action sequence, then fade", 1110, 300);
}

RefPtr<Scene> createSecondScene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<LayerColor> background = LayerColor::create({90, 20, 30, 255});
    scene->addChild(background);
    const Size size = Director::getInstance().getVisibleSize();
    if (RefPtr<Label> title = Label::createWithSystemFont("二番目のシーン", "sans bold", 64)) {
        title->setPosition(size.width / 2, size.height / 2 + 120);
        title->enableOutline({0, 0, 0, 255}, 3);
        background->addChild(title);
    }
    RefPtr<Sprite> spinner = drum(background, size.width / 2, size.height / 2 - 60);
    spinner->setScale(2.f);
    spinner->runAction(RepeatForever::create(RotateBy::create(2.f, -360.f)));
    background->scheduleOnce(
        [](float) {
            // The next scene is made only when the timer fires; making it while building this one
            // would have the two functions call each other without end.
            Director::getInstance().replaceScene(
                TransitionFade::create(kFadeSeconds, createEngineDemoScene()));
        },
        kSecondSceneSeconds, "back");
    return scene;
}

}  // namespace

// Only the title follows the visible size; the helpers use fixed positions reaching about x =
// 1260, so a narrower view would cut them off.
RefPtr<Scene> createEngineDemoScene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<LayerColor> root = LayerColor::create({22, 26, 44, 255});
    scene->addChild(root);
    const Size size = Director::getInstance().getVisibleSize();

    if (RefPtr<Label> title =
            Label::createWithSystemFont("太鼓エンジンのデモ  日本語ラベル", "sans bold", 50)) {
        title->setPosition(size.width / 2, 660);
        title->enableOutline({200, 60, 20, 255}, 3);
        title->enableShadow({0, 0, 0, 255}, Size(5, -5));
        root->addChild(title);
    }
    addTransformedSprites(root);
    addGradient(root);
    addAdditive(root);
    addClipping(root);
    addAtlasFrame(root);
    addActions(root);

    root->scheduleOnce(
        [](float) {
            Director::getInstance().replaceScene(TransitionFade::create(kFadeSeconds, createSecondScene()));
        },
        kFirstSceneSeconds, "fade");
    return scene;
}

// Returns 1 when there is no backend or a requested screenshot cannot be saved, otherwise 0. The
// screenshot option is read only in a headless run, after its last frame.
int runEngineDemo(const host::LaunchOptions& options) {
    host::Surface surface(options, "taiko engine demo");
    if (!surface.backend()) return 1;
    Director& director = Director::getInstance();
    director.setBackend(surface.backend());
    director.setAnimationInterval(surface.backend()->displayFrameInterval());
    director.runWithScene(createEngineDemoScene());
    bool ok = true;
    if (options.headless) {
        surface.runFrames(options.frames);
        if (!options.screenshot.empty()) ok = surface.saveScreenshot(options.screenshot);
    } else {
        director.run();
    }
    // The director is reset first, then the cached textures go, both while the backend still
    // exists: `surface` is a local and is destroyed only on return.
    director.reset();
    TextureCache::getInstance().removeAllTextures();
    return ok ? 0 : 1;
}

}  // namespace demos
