/*
 * Checks how a request for text is answered by the installed dialog, or when there is none.
 * Answers are collected by a callback that runs when the main-thread queue is drained, so the
 * tests ask first, drain by hand and then look. The scripted dialog takes its answers from a list
 * filled beforehand and keeps the requests it was given. The cutting of text to a maximum length
 * is also tested on its own.
 */
#include "engine/TextEntryDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/backend/headless/ScriptedTextEntryDialog.h"

namespace {

// One callback's result. When `accepted` is false, `text` is the text the request came with.
struct Answer {
    bool accepted;
    std::string text;
};

class TextEntryDialogTest : public ::testing::Test {
  protected:
    // The dialog is global, so it is removed to keep one test's script out of the next.
    void TearDown() override { engine::setTextEntryDialog(nullptr); }
    void ask(const std::string& text, int maxLength) {
        engine::TextEntryRequest request;
        request.title = "offset";
        request.text = text;
        request.maxLength = maxLength;
        engine::showTextEntryDialog(request, [this](bool accepted, const std::string& entered) {
            answers_.push_back({accepted, entered});
        });
    }
    std::vector<Answer> answers_;
};

TEST_F(TextEntryDialogTest, ScriptedAnswersArriveInOrderOnTheNextDrain) {
    auto& dialog = engine::installScriptedTextEntryDialog();
    dialog.pushAnswer("0.25");
    dialog.pushCancel();
    ask("0", 8);
    ask("1", 8);
    ask("2", 8);  // beyond the script: cancelled
    // The answers are already scripted, yet none may arrive inside the request call: the caller
    // must be able to finish first.
    EXPECT_TRUE(answers_.empty());
    engine::MainThreadQueue::getInstance().drain(0.0);
    ASSERT_EQ(answers_.size(), 3u);
    EXPECT_TRUE(answers_[0].accepted);
    EXPECT_EQ(answers_[0].text, "0.25");
    EXPECT_FALSE(answers_[1].accepted);
    EXPECT_EQ(answers_[1].text, "1");
    EXPECT_FALSE(answers_[2].accepted);
    EXPECT_EQ(answers_[2].text, "2");
    ASSERT_EQ(dialog.requests().size(), 3u);
    EXPECT_EQ(dialog.requests()[0].title, "offset");
    EXPECT_EQ(dialog.requests()[1].text, "1");
}

TEST_F(TextEntryDialogTest, AnswersAreCutToTheMaximumLength) {
    auto& dialog = engine::installScriptedTextEntryDialog();
    dialog.pushAnswer("-0.125");
    // Four characters of three bytes each. A limit of 2 keeps six bytes, where a cut at two bytes
    // would split the first character.
    dialog.pushAnswer("ドンカツ");
    ask("", 3);
    ask("", 2);
    engine::MainThreadQueue::getInstance().drain(0.0);
    ASSERT_EQ(answers_.size(), 2u);
    EXPECT_EQ(answers_[0].text, "-0.");
    EXPECT_EQ(answers_[1].text, "ドン");
}

TEST(TextLength, CountsCodePoints) {
    struct Case {
        std::string text;
        int max;
        std::string expected;
    };
    // A maximum of 0 or below means no limit, and a text as long as the maximum stays whole. In
    // the last case two code points are kept although they take 2 and 4 bytes.
    const std::vector<Case> cases = {
        {"abcdef", 3, "abc"}, {"abc", 3, "abc"},         {"abc", 0, "abc"},  {"abc", -1, "abc"},
        {"", 2, ""},          {"太鼓の達人", 2, "太鼓"}, {"a太b", 2, "a太"}, {"é😀x", 2, "é😀"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::limitTextLength(c.text, c.max), c.expected) << c.text;
}

TEST_F(TextEntryDialogTest, WithoutADialogTheRequestIsCancelled) {
    engine::setTextEntryDialog(nullptr);
    ask("keep", 4);
    // Even with nobody to ask, the refusal goes through the queue, so callers see the same order
    // as with a dialog.
    EXPECT_TRUE(answers_.empty());
    engine::MainThreadQueue::getInstance().drain(0.0);
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_FALSE(answers_[0].accepted);
    EXPECT_EQ(answers_[0].text, "keep");
}

}  // namespace
