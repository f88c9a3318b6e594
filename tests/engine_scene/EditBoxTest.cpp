// The edit box: a tap opens the text-entry dialog, the answer becomes the text and reaches the
// delegate in order.

#include "engine/EditBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/TextEntryDialog.h"
#include "engine/backend/headless/ScriptedTextEntryDialog.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

class Recorder : public EditBoxDelegate {
  public:
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed " + text); }
    void editBoxReturn(EditBox* box) override { log.push_back("return " + box->getText()); }
    Log log;
};

class EditBoxTest : public scene_test::DirectorFixture {
  protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        dialog_ = &installScriptedTextEntryDialog();
        scene_ = start(Scene::create());
        // 150 x 40, centred at (300, 200).
        box_ = EditBox::create({150.f, 40.f});
        ASSERT_TRUE(box_);
        box_->setPosition(300.f, 200.f);
        box_->setText("0.0");
        box_->setPlaceHolder("offset");
        box_->setInputMode(EditBox::kInputModeDecimal);
        box_->setMaxLength(8);
        box_->setDelegate(&recorder_);
        scene_->addChild(box_);
    }
    void TearDown() override {
        setTextEntryDialog(nullptr);
        DirectorFixture::TearDown();
    }
    // A tap at world point (x, y); output pixels have y down.
    void tap(float x, float y) {
        backend_->injectTouchBegan(1, x, 720.f - y);
        backend_->injectTouchEnded(1, x, 720.f - y);
        frames(2);  // the answer arrives on the frame after the dialog opened
    }

    ScriptedTextEntryDialog* dialog_ = nullptr;
    Scene* scene_ = nullptr;
    RefPtr<EditBox> box_;
    Recorder recorder_;
};

}  // namespace

TEST_F(EditBoxTest, AnAcceptedEntryBecomesTheTextAndReachesTheDelegate) {
    dialog_->pushAnswer("-0.25");
    tap(360.f, 210.f);
    ASSERT_EQ(dialog_->requests().size(), 1u);
    const TextEntryRequest& request = dialog_->requests()[0];
    EXPECT_EQ(request.title, "offset");
    EXPECT_EQ(request.text, "0.0");
    EXPECT_EQ(request.inputMode, EditBox::kInputModeDecimal);
    EXPECT_EQ(request.maxLength, 8);
    EXPECT_EQ(box_->getText(), "-0.25");
    EXPECT_FALSE(box_->isEditing());
    EXPECT_EQ(recorder_.log, (Log{"begin", "changed -0.25", "end", "return -0.25"}));

    dialog_->pushCancel();
    recorder_.log.clear();
    tap(300.f, 200.f);
    EXPECT_EQ(box_->getText(), "-0.25");
    EXPECT_EQ(recorder_.log, (Log{"begin", "end"}));
}

TEST_F(EditBoxTest, ABoxWithAByteLimitCutsItsTextAtACharacter) {
    const std::string sakura = "\xe6\xa1\x9c";  // three bytes
    struct Case {
        std::string typed, kept;
    };
    const Case cases[] = {
        {std::string(10, 'a'), std::string(10, 'a')},
        {std::string(11, 'a'), std::string(10, 'a')},
        {"aaaaaaaa" + sakura, "aaaaaaaa"},  // the character would end past the limit
        {"aaaaaaa" + sakura, "aaaaaaa" + sakura},
    };
    box_->setMaxLength(0);
    box_->setMaxBytes(10);
    for (const Case& test : cases) {
        dialog_->pushAnswer(test.typed);
        tap(300.f, 200.f);
        ASSERT_FALSE(dialog_->requests().empty());
        EXPECT_EQ(dialog_->requests().back().maxLength, 10) << "typing stops at the limit too";
        EXPECT_EQ(box_->getText(), test.kept) << test.typed;
    }
}

TEST_F(EditBoxTest, OnlyTapsOnAnEnabledBoxOpenItAndTouchesPassOn) {
    int below = 0;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return false;
    };
    director().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);

    tap(300.f, 200.f);
    EXPECT_EQ(dialog_->requests().size(), 1u);
    tap(300.f, 230.f);  // just above the box
    // A drag that starts on the box and ends on it again, 30 units away.
    backend_->injectTouchBegan(1, 240.f, 520.f);
    backend_->injectTouchMoved(1, 300.f, 560.f);
    backend_->injectTouchEnded(1, 270.f, 520.f);
    frames(2);
    box_->setEnabled(false);
    tap(300.f, 200.f);
    EXPECT_EQ(below, 4);  // a list below the box hears every touch
    EXPECT_EQ(dialog_->requests().size(), 1u);
}

TEST_F(EditBoxTest, PlaceholderShowsWhileEmptyAndLateAnswersSkipTheDelegate) {
    ASSERT_TRUE(box_->getTextLabel());
    EXPECT_EQ(box_->getTextLabel()->getString(), "0.0");
    box_->setText("");
    EXPECT_EQ(box_->getTextLabel()->getString(), "offset");

    // The box leaves the screen while its dialog is open.
    dialog_->pushAnswer("12");
    box_->openKeyboard();
    box_->removeFromParent();
    frames(1);
    EXPECT_EQ(box_->getText(), "12");
    EXPECT_EQ(recorder_.log, (Log{"begin"}));
}
