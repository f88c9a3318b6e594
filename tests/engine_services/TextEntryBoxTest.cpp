/*
 * Injects keys, text and touches into a headless back end, runs the director's main loop and
 * checks what the text entry box answers and what leaks past it. Two listeners of fixed priority 1
 * stand in for the screen below, so a test can tell whether input stopped at the box. The box
 * belongs to the engine once installed; the fixture keeps a raw pointer to read its state. An
 * answer reaches the callback in a later pass than the key that caused it, so the tests run two
 * frames after Enter or Back.
 */
#include "engine/TextEntryBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {

using engine::KeyCode;

class TextEntryBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface_ = engine::createHeadlessBackend({1280, 720});
        ASSERT_NE(surface_, nullptr);
        auto& director = engine::Director::getInstance();
        // The director gets a raw pointer while the fixture owns the surface, so TearDown has to
        // detach it before surface_ is destroyed.
        director.setBackend(surface_.get());
        scene_ = engine::Scene::create();
        director.runWithScene(scene_);
        // What the screen below would hear.
        auto keys = engine::EventListenerKeyboard::create();
        // Records releases, not presses: a key pressed before the box opens shows up here if its
        // release slips past the box.
        keys->onKeyReleased = [this](KeyCode key, engine::Event*) { sceneKeys_.push_back(key); };
        director.getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);
        auto touches = engine::EventListenerTouchOneByOne::create();
        // The comma expression counts the touch and then returns true, which claims it.
        touches->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++sceneTouches_, true; };
        director.getEventDispatcher().addEventListenerWithFixedPriority(touches, 1);
        auto box = std::make_unique<engine::TextEntryBox>([this](bool on) { textInput_.push_back(on); });
        // Taken before the move below, which leaves the unique_ptr empty.
        box_ = box.get();
        engine::setTextEntryDialog(std::move(box));
        director.mainLoop();
    }
    void TearDown() override {
        // The box, the listeners and the answers all hold `this`, and the engine singletons
        // outlive a test, so all of them are dropped here.
        engine::setTextEntryDialog(nullptr);
        auto& director = engine::Director::getInstance();
        director.getEventDispatcher().removeAllEventListeners();
        director.reset();
        director.setBackend(nullptr);
    }
    // A maxLength of 0 does not block typing: further down, "x" typed into such a request comes
    // back as the answer.
    void ask(const std::string& text, int maxLength) {
        engine::TextEntryRequest request;
        request.title = "Offset";
        request.text = text;
        request.maxLength = maxLength;
        engine::showTextEntryDialog(request, [this](bool accepted, const std::string& entered) {
            answers_.push_back({accepted, entered});
        });
    }
    // Runs no main loop pass itself; call frame() before looking at the outcome.
    void tap(KeyCode key) {
        surface_->injectKeyPressed(key);
        surface_->injectKeyReleased(key);
    }
    void frame() { engine::Director::getInstance().mainLoop(); }

    std::unique_ptr<engine::HeadlessBackend> surface_;
    engine::RefPtr<engine::Scene> scene_;
    engine::TextEntryBox* box_ = nullptr;
    // The history of text input switches, not the current state, so a needless switch shows as
    // well.
    std::vector<bool> textInput_;
    std::vector<KeyCode> sceneKeys_;
    int sceneTouches_ = 0;
    std::vector<std::pair<bool, std::string>> answers_;
};

TEST_F(TextEntryBoxTest, TypingEditingAndEnterAnswer) {
    const size_t childrenBefore = scene_->getChildren().size();
    ask("1.5", 5);
    ASSERT_TRUE(box_->isOpen());
    EXPECT_EQ(scene_->getChildren().size(), childrenBefore + 1);
    EXPECT_EQ(textInput_, std::vector<bool>{true});
    EXPECT_EQ(box_->getText(), "1.5");

    // Two Backspaces leave "1"; "-0." makes four characters, so of "25" just the "2" still fits.
    tap(KeyCode::Backspace);
    tap(KeyCode::Backspace);
    surface_->injectText("-0.");
    surface_->injectText("25");  // one character beyond the limit of 5
    frame();
    EXPECT_EQ(box_->getText(), "1-0.2");
    // Drops the "2", leaving "1-0.". The kana then fits as the fifth character; it is three bytes
    // in UTF-8, so a Backspace that removed one byte would leave a broken string in the answer.
    tap(KeyCode::Backspace);
    surface_->injectText("ド");
    tap(KeyCode::Backspace);
    tap(KeyCode::Enter);
    frame();
    frame();  // the answer is posted, then drained
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_TRUE(answers_[0].first);
    EXPECT_EQ(answers_[0].second, "1-0.");
    EXPECT_FALSE(box_->isOpen());
    EXPECT_EQ(scene_->getChildren().size(), childrenBefore);
    EXPECT_EQ(textInput_, (std::vector<bool>{true, false}));
    // Nothing reached the screen below while the box was open.
    EXPECT_TRUE(sceneKeys_.empty());
}

TEST_F(TextEntryBoxTest, EscapeCancelsAndTheBoxIsModal) {
    // The key that opened the box is released into it: that release is no answer.
    surface_->injectKeyPressed(KeyCode::Enter);
    // Delivers the press before the box exists, so that its release alone falls into the open box.
    frame();
    sceneKeys_.clear();
    ask("0", 0);
    surface_->injectKeyReleased(KeyCode::Enter);
    surface_->injectTouchBegan(1, 100, 100);
    surface_->injectTouchEnded(1, 100, 100);
    surface_->injectText("99");
    frame();
    EXPECT_TRUE(answers_.empty());
    EXPECT_EQ(sceneTouches_, 0);
    tap(KeyCode::Back);
    frame();
    frame();
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_FALSE(answers_[0].first);
    // A cancelled request hands back the text it was opened with, not the "99" typed since.
    EXPECT_EQ(answers_[0].second, "0");
    EXPECT_TRUE(sceneKeys_.empty());

    // Closed again: input reaches the scene.
    tap(KeyCode::Back);
    surface_->injectTouchBegan(2, 100, 100);
    frame();
    EXPECT_EQ(sceneKeys_, std::vector<KeyCode>{KeyCode::Back});
    EXPECT_EQ(sceneTouches_, 1);
}

TEST_F(TextEntryBoxTest, ASecondRequestWhileOpenIsCancelled) {
    // The second request is refused with its own text and leaves the open box as it was; one frame
    // is enough, as no key has to be handled first.
    ask("first", 0);
    ask("second", 0);
    frame();
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0], std::make_pair(false, std::string("second")));
    EXPECT_TRUE(box_->isOpen());
    EXPECT_EQ(box_->getText(), "first");
}

TEST_F(TextEntryBoxTest, ALongTextShowsItsEndInsideTheField) {
    // Five characters fit the field whole; 300 and 5000 have to be cut at the start.
    for (const std::string text : {std::string("/home"), std::string(300, 'W'), std::string(5000, 'x')}) {
        ask(text, 0);
        engine::Director::getInstance().mainLoop();
        const engine::Label* label = box_->getTextLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->getContentSize().width, box_->getTextRoom()) << text.size();
        const std::string& shown = label->getString();
        ASSERT_GE(shown.size(), 2u);
        // The label ends in a "|" after the text, so "/home" must end in "e|".
        EXPECT_EQ(shown.substr(shown.size() - 2), text.substr(text.size() - 1) + "|") << "the end shows";
        const bool whole = shown == text + "|";
        EXPECT_EQ(whole, text.size() < 10) << text.size();
        // rfind with position 0 can match at the very start alone, which makes it a "starts with"
        // test.
        if (!whole) EXPECT_EQ(shown.rfind("\xe2\x80\xa6", 0), 0u) << "the cut start is marked";
        // The box must be closed before the next round, or the next request would be cancelled as
        // a second one.
        tap(KeyCode::Back);
        engine::Director::getInstance().mainLoop();
        engine::Director::getInstance().mainLoop();
    }
}

}  // namespace

namespace {

// A screen's own text field: typed text reaches it while the box is closed, never while it is open,
// and text input stays on across the box while the field wants it.
TEST_F(TextEntryBoxTest, TextTypedOutsideTheBoxGoesToTheScreenAndTypingSurvivesTheBox) {
    std::vector<std::string> typed;
    auto field = engine::EventListenerCustom::create(engine::kTextTypedEvent, [&](engine::EventCustom* e) {
        typed.push_back(*static_cast<const std::string*>(e->getUserData()));
    });
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(field, 1);
    engine::setTypingWanted(true);
    // Asking for typing switches text input on at once, with no frame in between.
    EXPECT_EQ(textInput_, std::vector<bool>{true});
    surface_->injectText("ｓａ");
    frame();
    ask("", 0);
    surface_->injectText("x");
    frame();
    tap(KeyCode::Enter);
    frame();
    frame();
    surface_->injectText("くら");
    frame();
    // Each injected string arrives whole, and the "x" is absent because the open box took it.
    EXPECT_EQ(typed, (std::vector<std::string>{"ｓａ", "くら"}));
    EXPECT_EQ(answers_.at(0).second, "x");
    // Opened and closed, the box leaves text input on for the field.
    EXPECT_EQ(textInput_, (std::vector<bool>{true, true, true}));
    // With the box closed and the field no longer asking, nothing needs text input, so the last
    // switch is off.
    engine::setTypingWanted(false);
    EXPECT_EQ(textInput_.back(), false);
}

}  // namespace
