/*
 * Builds a showcase scene out of themed pieces and runs it in a window or headless. Each helper
 * adds one group of nodes to the scene it is given, taking pictures from the ThemeReader
 * singleton, so the theme has to be read before a scene is built. Wipes then lead to a titled
 * screen or a freshly built demo scene. A windowed run chains them with timers, while a headless
 * run steps them by frame count and saves a picture in the middle of each.
 */
#include "demos/FxDemo.h"

#include <string>

#include "app/GameData.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/TextureCache.h"
#include "fx/Actor.h"
#include "fx/BgLayer.h"
#include "fx/DancerManager.h"
#include "fx/EffectSprite.h"
#include "fx/LabelAtlasExt.h"
#include "fx/ScissorLayer.h"
#include "fx/TransitionTexture.h"
#include "fx/Utility.h"
#include "host/Surface.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace demos {

using namespace engine;

namespace {

// Sets both the wipe's length and the headless wait after each capture. kWipeCaptureFrames has to
// stay below this times 60, or the picture would show the finished change.
constexpr float kWipeSeconds = 1.f;
// Frames into a change at which its wipe is captured: 0.35 s, two thirds of the way in.
constexpr int kWipeCaptureFrames = 21;

const ImageParts& part(ThemePart which) {
    return ThemeReader::getInstance()->part(which);
}

void caption(Node* parent, const std::string& text, float x, float y) {
    RefPtr<Label> label = Label::createWithSystemFont(text, "sans", 18);
    if (!label) return;
    label->setPosition(x, y);
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({0, 0, 0, 255}, 2);
    parent->addChild(label, 20);
}

// A dark panel behind a group, so that each piece reads against the background.
void panel(Node* parent, float x, float y, float w, float h) {
    RefPtr<LayerColor> back = LayerColor::create({10, 10, 30, 170}, w, h);
    back->setPosition(x, y);
    parent->addChild(back, 5);
}

// drawRect takes two opposite corners, not a corner and a size: the inner clip below is drawn from
// (1080, 380) to (1300, 520).
void frame(Node* parent, const Rect& r, Color4B color) {
    RefPtr<DrawNode> box = DrawNode::create();
    box->drawRect(r.origin, {r.getMaxX(), r.getMaxY()}, color);
    parent->addChild(box, 15);
}

// Background cycling normal → cleared → soul gauge full → miss → normal, 1.5 s each.
void addBackground(Node* root) {
    RefPtr<BgLayer> bg = BgLayer::create();
    if (!bg) return;
    root->addChild(bg, 0);
    RefPtr<Label> state = Label::createWithSystemFont("BgLayer: BG", "sans", 18);
    state->setPosition(110.f, 20.f);
    state->enableOutline({0, 0, 0, 255}, 2);
    root->addChild(state, 20);
    // The timer belongs to the background, so it captures plain pointers: a counted reference to
    // the layer inside its own callback would keep it alive forever. Both nodes are children of
    // the same root.
    BgLayer* layer = bg.get();
    Label* text = state.get();
    bg->schedule(
        [layer, text, step = 0](float) mutable {
            // The first call comes after 1.5 s and moves to step 1, matching the label's initial
            // "BG" for step 0. Step 1 sets clear, step 2 keeps clear and adds hot, step 3 leaves
            // only miss, and step 0 drops all three.
            step = (step + 1) % 4;
            layer->clear = step == 1 || step == 2;
            layer->hot = step == 2;
            layer->miss = step == 3;
            const char* names[] = {"BG", "BG_CLEAR", "BG_HOT", "BG_MISS"};
            text->setString(std::string("BgLayer: ") + names[step]);
        },
        1.5f, "demo_bg_cycle");
}

void addDancers(Node* root) {
    RefPtr<DancerManager> dancers = DancerManager::create();
    if (!dancers) return;
    dancers->setDancerNumber(2);
    root->addChild(dancers, 2);
    caption(root, "DancerManager: 2 dancers in step", 530.f, 470.f);
}

void addActor(Node* root) {
    const ImageParts& sheet = part(ThemePart::PLAYERCHAR);
    panel(root, 10.f, 540.f, 300.f, 170.f);
    RefPtr<Actor> actor = Actor::create(sheet.file, int(sheet.grid.width), int(sheet.grid.height));
    if (actor) {
        actor->setPosition(160.f, 630.f);
        actor->gotoAndPlay(0, 3, 0.15f, true);
        root->addChild(actor, 10);
    }
    caption(root, "Actor: cells 0-3 looping", 160.f, 560.f);
}

void addLabels(Node* root) {
    panel(root, 330.f, 540.f, 420.f, 170.f);
    const ImageParts& combo = part(ThemePart::NUMBER_COMBO);
    if (auto texture = TextureCache::getInstance().addImage(combo.file)) {
        // The theme's grid counts cells across and down, so dividing the picture's size by it
        // gives one cell in pixels. A replacement picture of another size still cuts correctly if
        // its grid matches.
        const float w = texture->getContentSize().width / combo.grid.width;
        const float h = texture->getContentSize().height / combo.grid.height;
        if (auto label = LabelAtlasExt::create("1234", combo.file, w, h, '0', 0.8f)) {
            label->setPosition(360.f, 640.f);
            root->addChild(label, 10);
        }
    }
    caption(root, "spacing 0.8", 660.f, 665.f);
    const ImageParts& score = part(ThemePart::NUMBER_SCORE);
    if (auto texture = TextureCache::getInstance().addImage(score.file)) {
        const float w = texture->getContentSize().width / score.grid.width;
        const float h = texture->getContentSize().height / score.grid.height;
        // Converted text goes with start code 0, while the plain digits above start at '0'. The
        // conversion and the start code have to change together.
        if (auto label =
                LabelAtlasExt::create(Utility::convertAtlasText("Ab98.5%+1/2"), score.file, w, h, 0, 1.f)) {
            label->setPosition(360.f, 580.f);
            root->addChild(label, 10);
        }
    }
    caption(root, "converted text", 660.f, 565.f);
}

// An outer clip with a moving stripe, and an inner clip reaching outside it: the inner colour
// shows only where both rectangles overlap.
void addClipping(Node* root) {
    // The rectangles overlap from (1080, 380) to (1230, 460), so the inner colour should fill a
    // patch of 150 by 80.
    const Rect outerRect{890.f, 300.f, 340.f, 160.f};
    const Rect innerRect{1080.f, 380.f, 220.f, 140.f};
    panel(root, 870.f, 280.f, 400.f, 270.f);
    RefPtr<ScissorLayer> outer = ScissorLayer::create(outerRect);
    outer->addChild(LayerColor::create({40, 90, 160, 255}));
    RefPtr<LayerColor> stripe = LayerColor::create({250, 210, 60, 255}, 60.f, 720.f);
    stripe->setPosition(780.f, 0.f);
    stripe->setRotation(20.f);
    // The stripe slides from x 780 to 1180 in 2 s, then the zero-length move takes it back. The
    // two offsets must cancel, because each round starts from where the last one ended.
    stripe->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(2.f, {400.f, 0.f}), MoveBy::create(0.f, {-400.f, 0.f}))));
    outer->addChild(stripe);
    RefPtr<ScissorLayer> inner = ScissorLayer::create(innerRect);
    inner->addChild(LayerColor::create({230, 70, 90, 255}));
    outer->addChild(inner);
    root->addChild(outer, 10);
    // The outlines hang on the root, not on the clip layers, so they show each rectangle whole,
    // including the part of the inner one that is cut off.
    frame(root, outerRect, {255, 255, 255, 255});
    frame(root, innerRect, {255, 120, 140, 255});
    caption(root, "ScissorLayer in ScissorLayer", 1070.f, 530.f);
}

// Big don notes (cell 3) drawn plain, with the white effect over them, under a see-through one, and as a
// silhouette.
void addEffects(Node* root) {
    const ImageParts& notes = part(ThemePart::NOTE);
    panel(root, 770.f, 560.f, 500.f, 150.f);
    auto texture = TextureCache::getInstance().addImage(notes.file);
    if (!texture) return;
    const float cw = texture->getContentSize().width / notes.grid.width;
    const float ch = texture->getContentSize().height / notes.grid.height;
    const char* names[] = {"plain", "white over", "white under", "setEffect"};
    for (int i = 0; i < 4; ++i) {
        // Column 3 of the top row, counted from 0, hence the x offset of three cell widths.
        RefPtr<EffectSprite> note = EffectSprite::create(notes.file, {3.f * cw, 0.f, cw, ch});
        if (!note) return;
        note->setPosition(840.f + 120.f * float(i), 645.f);
        RefPtr<EffectWhite> white = EffectWhite::create();
        // Order 1 puts the white in front, so it is made translucent to let the note show. Order
        // -1 puts it behind, so there the note is made translucent instead.
        if (i == 1 && white) {
            white->setOpacity(150);
            note->addEffect(white, 1);
        }
        if (i == 2 && white) {
            note->addEffect(white, -1);
            note->setOpacity(110);
        }
        if (i == 3 && white) note->setEffect(white);
        root->addChild(note, 10);
        caption(root, names[i], 840.f + 120.f * float(i), 578.f);
    }
}

// The screen a wipe changes to: the result background with a title.
RefPtr<Scene> createOtherScene(const std::string& title) {
    RefPtr<Scene> scene = Scene::create();
    if (auto bg = Sprite::create(part(ThemePart::RESULT_BG_CLEAR).file)) {
        bg->setPosition(640.f, 360.f);
        // Width and height are scaled separately to fill 1280 by 720, so a picture of other
        // proportions is stretched. One of 640 by 720 gets factors 2 and 1.
        bg->setScale(1280.f / bg->getContentSize().width, 720.f / bg->getContentSize().height);
        scene->addChild(bg);
    } else {
        scene->addChild(LayerColor::create({40, 120, 70, 255}));
    }
    RefPtr<Label> label = Label::createWithSystemFont(title, "sans", 48);
    label->setPosition(640.f, 360.f);
    label->enableOutline({0, 0, 0, 255}, 3);
    scene->addChild(label);
    return scene;
}

// The cast is unchecked; callers here pass only 0, 1 or 2.
RefPtr<TransitionTexture> wipe(int type, Scene* to) {
    return TransitionTexture::create(kWipeSeconds, to, part(ThemePart::RESULT_BLIND).file,
                                     static_cast<WipeKind>(type));
}

// Wipes alternate between the demo scene and a plain one naming the wipe type.
RefPtr<Scene> sceneAfterWipe(int type) {
    return type % 2 == 0 ? createOtherScene("TransitionTexture type " + std::to_string(type))
                         : createFxDemoScene();
}

// In a window: every few seconds the next wipe type changes screens, back and forth.
void scheduleWipes(Scene* scene, int type) {
    scene->scheduleOnce(
        [type](float) {
            RefPtr<Scene> next = sceneAfterWipe(type);
            // The next change is set on the incoming scene before it is shown, so each scene
            // carries one timer and the chain continues by itself. Types run 0, 1, 2, then 0
            // again.
            scheduleWipes(next, (type + 1) % 3);
            Director::getInstance().replaceScene(wipe(type, next));
        },
        4.f, "demo_next_wipe");
}

void readTheme() {
    // The built-in theme, from the application's files.
    ThemeReader::getInstance()->checkDirectory("/nonexistent-chart-folder");
    // The demo sets the tempo itself: at 150 beats a minute, one beat lasts 60 / 150 = 0.4 s.
    GameData::getInstance()->bpm = 150.f;
}

}  // namespace

std::string fxDemoWipeShot(const std::string& screenshot, int type) {
    const size_t dot = screenshot.rfind('.');
    const size_t slash = screenshot.rfind('/');
    // A dot counts only after the last slash. "out/shot.png" with type 1 gives
    // "out/shot_wipe1.png", while "run.d/shot" has no extension and gives "run.d/shot_wipe1.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? screenshot.substr(0, dot) : screenshot;
    const std::string extension = hasExtension ? screenshot.substr(dot) : ".png";
    return stem + "_wipe" + std::to_string(type) + extension;
}

// Stacking comes from the z orders, not the order of these calls: background 0, dancers 2, panels
// 5, pieces 10, outlines 15, captions 20.
RefPtr<Scene> createFxDemoScene() {
    RefPtr<Scene> scene = Scene::create();
    addBackground(scene);
    addDancers(scene);
    addActor(scene);
    addLabels(scene);
    addClipping(scene);
    addEffects(scene);
    return scene;
}

int runFxDemo(const host::LaunchOptions& options) {
    host::Surface surface(options, "taiko presentation demo");
    if (!surface.backend()) return 1;
    Director& director = Director::getInstance();
    director.setBackend(surface.backend());
    director.setAnimationInterval(surface.backend()->displayFrameInterval());
    // Must come before the scene is built, since the helpers look up their pictures while
    // building.
    readTheme();
    RefPtr<Scene> main = createFxDemoScene();
    director.runWithScene(main);
    bool ok = true;
    if (options.headless) {
        surface.runFrames(options.frames);
        if (!options.screenshot.empty()) ok = surface.saveScreenshot(options.screenshot);
        for (int type = 0; type < 3; ++type) {
            director.replaceScene(wipe(type, sceneAfterWipe(type)));
            surface.runFrames(kWipeCaptureFrames);
            // The save stands before "&& ok" so that an earlier failure doesn't skip the later
            // pictures.
            if (!options.screenshot.empty())
                ok = surface.saveScreenshot(fxDemoWipeShot(options.screenshot, type)) && ok;
            // With the 21 frames before the capture this makes 81, more than the 60 a wipe takes,
            // so it has ended before the next one starts.
            surface.runFrames(int(kWipeSeconds * 60.f));
        }
    } else {
        scheduleWipes(main, 0);
        director.run();
    }
    // The director lets go of its scenes before the textures and theme are dropped. The surface
    // outlives all of this: it is destroyed on return, after the later-declared main scene
    // reference.
    director.reset();
    TextureCache::getInstance().removeAllTextures();
    ThemeReader::destroyInstance();
    return ok ? 0 : 1;
}

}  // namespace demos
