// The small shared widgets: the frame's polygons, the dialog's single callback and modality,
// the edit box's report to its delegate, and a menu that lets touches through.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "select/SelectFixture.h"
#include "select/widgets/CustomEditBox.h"
#include "select/widgets/Dialog.h"
#include "select/widgets/Menu.h"
#include "select/widgets/SelectFrameNode.h"

namespace select_test {
namespace {

using engine::KeyCode;

// The fixture gives each widget test a running scene with one plain layer to put widgets and
// listeners on. The layer is built on the first call of screen(), so a test that only inspects a
// node, such as the frame test, starts no scene.
class WidgetsTest : public SelectFixture {
  protected:
    // Every call after the first returns the same layer, so widgets and listeners added through
    // separate calls share one parent.
    engine::Layer* screen() {
        if (!layer_) {
            auto scene = engine::Scene::create();
            auto layer = engine::Layer::create();
            layer_ = layer.get();
            scene->addChild(layer.get());
            start(scene.get());
        }
        // The local smart pointers are released when the block ends. The returned pointer is good
        // only while the started scene keeps the layer as its child.
        return layer_;
    }
    // Not owned; null until screen() has run once.
    engine::Layer* layer_ = nullptr;
};

TEST_F(WidgetsTest, AFrameAtHalfOpacityDrawsFivePremultipliedPolygons) {
    auto frame = SelectFrameNode::create({200, 100, 40}, {100.f, 60.f}, 4.f, 6.f);
    frame->setOpacity(128);
    // 128 of 255 is about 0.502. It is expected as the alpha of all five polygons and multiplied
    // into their colour channels.
    const float a = 128.f / 255.f;
    const auto polygons = frame->polygons();
    // Index is polygon order, with the face last. The two bevel colours are the base plus and
    // minus 0.25, limited to 0..1 before the alpha is applied: red 200/255 + 0.25 = 1.034 becomes
    // 1, and blue 40/255 - 0.25 = -0.093 becomes 0.
    const std::array<std::array<float, 4>, 5> colours{{
        {0.f, 0.f, 0.f, a},
        {0.f, 0.f, 0.f, a},
        {1.f * a, (100.f / 255.f + 0.25f) * a, (40.f / 255.f + 0.25f) * a, a},
        {(200.f / 255.f - 0.25f) * a, (100.f / 255.f - 0.25f) * a, 0.f, a},
        {200.f / 255.f * a, 100.f / 255.f * a, 40.f / 255.f * a, a},
    }};
    for (size_t i = 0; i < 5; ++i) {
        for (size_t c = 0; c < 4; ++c) EXPECT_NEAR(polygons[i].rgba[c], colours[i][c], 1e-5) << i << " " << c;
    }
    // The face is inset 6 from the sides and 10 from top and bottom of the content box.
    EXPECT_EQ(polygons[4].points,
              (std::vector<engine::Vec2>{{94.f, 10.f}, {6.f, 10.f}, {6.f, 50.f}, {94.f, 50.f}}));
    EXPECT_EQ(polygons[0].points.size(), 6u);
    EXPECT_EQ(frame->getContentSize(), (engine::Size{100.f, 60.f}));
    EXPECT_TRUE(frame->isCascadeOpacityEnabled());
}

TEST_F(WidgetsTest, ADialogRunsItsCallbackOncePerTapAndTheTopOneSwallowsIt) {
    std::vector<std::string> calls;
    auto lower = Dialog::create("lower", [&](engine::Ref*) { calls.push_back("lower"); }, {});
    engine::Ref* upperSender = nullptr;
    auto upper = Dialog::create("upper",
                                [&](engine::Ref* sender) {
                                    calls.push_back("upper");
                                    upperSender = sender;
                                },
                                {});
    std::vector<std::string> below;
    auto listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch. The vector would record any touch that got past both
    // dialogs.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        below.push_back("touch");
        return true;
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener.get(), screen());
    screen()->addChild(lower.get(), 1000, 13);
    screen()->addChild(upper.get(), 1000, 14);
    frames(1);
    tapAt(100.f, 100.f, 2);
    // One entry for a whole tap: press and release together must count once, and the lower dialog
    // must hear neither.
    EXPECT_EQ(calls, (std::vector<std::string>{"upper"}));
    EXPECT_EQ(upperSender, upper.get());
    EXPECT_TRUE(below.empty()) << "no touch reaches what lies under a dialog";

    // Faded out, it is no longer found by its tag; the one under it then hears the taps.
    upper->fadeOut(0.3f);
    // No frame runs between the fade's start and this lookup, so fadeOut itself must make the tag
    // unfindable, not the end of the fade.
    EXPECT_EQ(screen()->getChildByTag(14), nullptr);
    tapAt(100.f, 100.f, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"upper", "lower"})) << "a closing dialog passes taps on";
    frames(30);
    // The local reference keeps the node alive, so its parent can still be read after the fade has
    // taken it off the layer.
    EXPECT_EQ(upper->getParent(), nullptr);
}

TEST_F(WidgetsTest, ADialogAnswersKeysItSawPressedAndStopsThemAll) {
    int calls = 0;
    std::vector<int> beneath;
    auto keys = engine::EventListenerKeyboard::create();
    // Records every release that gets past the dialog, whichever key it is.
    keys->onKeyReleased = [&](KeyCode key, engine::Event*) { beneath.push_back(int(key)); };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), screen());
    backend_->injectKeyPressed(KeyCode::Enter);  // the key that opens the dialog
    frames(1);
    auto dialog = Dialog::create("text", [&](engine::Ref*) { ++calls; }, {});
    screen()->addChild(dialog.get(), 1000, 13);
    frames(1);
    // The press came before the dialog existed, so this release has no press the dialog saw. It
    // must not run the callback, yet the final check on the listener beneath requires that it is
    // stopped too.
    backend_->injectKeyReleased(KeyCode::Enter);
    frames(1);
    EXPECT_EQ(calls, 0) << "the release of the key that opened it";
    // The callback leaves the dialog in place, so one dialog can answer all four keys, one call
    // each.
    for (KeyCode key : {KeyCode::Back, KeyCode::Enter, KeyCode::Space, KeyCode::Backspace}) tapKey(key, 1);
    EXPECT_EQ(calls, 4);
    tapKey(KeyCode::Down, 1);
    tapKey(KeyCode::Left, 1);
    EXPECT_EQ(calls, 4) << "arrows never close a message";
    EXPECT_TRUE(beneath.empty());

    auto silent = Dialog::create("no callback", {}, {});
    // The first dialog has to go, or it could still take the tap and key meant for the silent one;
    // both use tag 13.
    dialog->removeFromParent();
    screen()->addChild(silent.get(), 1000, 13);
    frames(1);
    tapAt(200.f, 200.f, 1);
    tapKey(KeyCode::Back, 1);
    EXPECT_EQ(silent->getParent(), screen()) << "without a callback taps and keys change nothing";
}

// Keeps the delegate calls in order as strings, so one comparison checks which calls came and in
// what sequence.
class RecordingDelegate : public CustomEditBoxDelegate {
  public:
    void editBoxEditingDidBegin(CustomEditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(CustomEditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(CustomEditBox* box, const std::string& text) override {
        // Writes both the reported text and the box's own field, which shows whether the field was
        // already updated when the delegate was told.
        calls.push_back("changed " + text + " " + box->text);
    }
    void editBoxReturn(CustomEditBox*) override { calls.push_back("return"); }
    std::vector<std::string> calls;
};

TEST_F(WidgetsTest, TheEditBoxPassesItsFieldsAndReportsAnAcceptedText) {
    // Called only to start the scene; the returned layer is not needed.
    screen();
    RecordingDelegate delegate;
    CustomEditBox box;
    box.delegate = &delegate;
    box.title = "Offset";
    box.text = "0.0";
    box.inputMode = 5;
    box.inputFlag = -1;
    box.returnType = 1;
    // The two replies are queued up front and used in order: the first openKeyboard gets the text,
    // the second the cancel.
    engine_->dialog().pushAnswer("-0.25");
    engine_->dialog().pushCancel();
    box.openKeyboard();
    EXPECT_TRUE(delegate.calls.empty()) << "the answer comes later, on the main thread";
    frames(1);
    // No "begin" is expected, although the delegate would record one.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"changed -0.25 -0.25", "end", "return"}));
    const engine::TextEntryRequest& asked = engine_->dialog().requests().back();
    EXPECT_EQ(asked.title, "Offset");
    // The request still holds the text from when the keyboard was opened, while the box itself
    // already holds "-0.25".
    EXPECT_EQ(asked.text, "0.0");
    EXPECT_EQ(asked.inputMode, 5);
    EXPECT_EQ(asked.inputFlag, -1);
    EXPECT_EQ(asked.returnType, 1);
    // The test never sets a maximum length, so this is what the box sends by itself.
    EXPECT_EQ(asked.maxLength, -1);

    box.openKeyboard();
    frames(1);
    EXPECT_EQ(box.text, "-0.25") << "a cancelled entry changes nothing";
    // A cancel adds no call at all, not even "end".
    EXPECT_EQ(delegate.calls.size(), 3u);

    // This box is given no delegate; the answer must still reach its text.
    CustomEditBox alone;
    engine_->dialog().pushAnswer("12");
    alone.openKeyboard();
    frames(1);
    EXPECT_EQ(alone.text, "12");

    // On the heap so that it can be destroyed between request and answer. The delegate outlives
    // it, so a late report would show as a fourth call.
    auto* gone = new CustomEditBox;
    gone->delegate = &delegate;
    engine_->dialog().pushAnswer("late");
    gone->openKeyboard();
    delete gone;
    frames(1);
    EXPECT_EQ(delegate.calls.size(), 3u) << "an answer for a box that is gone is dropped";
}

TEST_F(WidgetsTest, AMenuThatDoesNotSwallowLetsTheListUnderItSeeTheTouch) {
    for (bool swallow : {true, false}) {
        int activated = 0;
        int seenBelow = 0;
        auto item = engine::MenuItemSprite::create(
            SelectFrameNode::create({0, 0, 255}, {200.f, 60.f}, 4.f, 6.f).get(), nullptr,
            [&](engine::Ref*) { ++activated; });
        auto menu = my::Menu::createWithItem(item.get());
        menu->setSwallowTouches(swallow);
        auto listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
            ++seenBelow;
            return true;
        };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener.get(), screen());
        screen()->addChild(menu.get());
        frames(1);
        tapAt(640.f, 360.f, 1);  // the item sits at the screen's centre
        EXPECT_EQ(activated, 1) << swallow;
        // The item is activated in both rounds; only the listener below tells the two settings
        // apart.
        EXPECT_EQ(seenBelow, swallow ? 0 : 1);
        // Both callbacks hold references to counters that end with this round. Left in place, the
        // old menu and listener would also meet the next round's tap.
        menu->removeFromParent();
        director().getEventDispatcher().removeEventListener(listener.get());
    }
}

}  // namespace
}  // namespace select_test
