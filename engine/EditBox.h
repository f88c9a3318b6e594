#pragma once
// A one-line text field of a fixed size: a framed box showing its text, or its placeholder in
// grey while the text is empty. A tap on it opens the platform's text-entry dialog; the entered
// text replaces the box's text and is reported to the delegate. Touches are not swallowed, and a
// drag that starts on the box opens nothing.

#include <string>

#include "engine/DrawNode.h"
#include "engine/EventListenerTouch.h"
#include "engine/Label.h"
#include "engine/Node.h"

namespace engine {

class EditBox;

/// What an edit box reports. Only `editBoxReturn` has to be provided.
class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    /// The dialog opened.
    virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
    /// The dialog closed (accepted or cancelled).
    virtual void editBoxEditingDidEnd(EditBox* box) { (void)box; }
    /// An entered text was accepted; `text` is the box's new text.
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {
        (void)box;
        (void)text;
    }
    /// The entry was accepted (the return key); called last.
    virtual void editBoxReturn(EditBox* box) = 0;
};

class EditBox : public Node {
  public:
    /// Input modes the dialog is told about (a desktop dialog takes plain text for all).
    static constexpr int kInputModeDecimal = 5;
    static constexpr int kInputModeSingleLine = 6;

    /// A box of `size` design units with text of `fontSize` in the system font. Anchor (0.5, 0.5).
    static RefPtr<EditBox> create(const Size& size, float fontSize = 24.f);
    bool initWithSize(const Size& size, float fontSize);

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    /// Shown while the text is empty; also the dialog's title.
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeHolder_; }
    /// The label showing the text or the placeholder (null when no system font is installed).
    Label* getTextLabel() const { return label_.get(); }
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);

    /// Passed to the dialog as they are.
    void setInputMode(int mode) { inputMode_ = mode; }
    int getInputMode() const { return inputMode_; }
    void setInputFlag(int flag) { inputFlag_ = flag; }
    int getInputFlag() const { return inputFlag_; }
    void setReturnType(int type) { returnType_ = type; }
    int getReturnType() const { return returnType_; }
    /// Longest text in characters; ≤ 0 means no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    /// Longest text in bytes of UTF-8, cut at a character; ≤ 0 means no limit.
    void setMaxBytes(int bytes) { maxBytes_ = bytes; }

    /// Not owned. Its calls only come while the box is on the running scene; an answer that
    /// arrives after the box left it just sets the text.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    /// A disabled box ignores taps (openKeyboard still works).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Opens the text-entry dialog with the current text; nothing while it is already open.
    void openKeyboard();
    bool isEditing() const { return editing_; }

  protected:
    EditBox() = default;

  private:
    void finishEditing(bool accepted, const std::string& text);
    void refreshLabel();

    RefPtr<DrawNode> frame_;
    RefPtr<Label> label_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    EditBoxDelegate* delegate_ = nullptr;
    std::string text_;
    std::string placeHolder_;
    Color3B fontColor_{32, 32, 32};
    Color3B placeholderColor_{150, 150, 150};
    int inputMode_ = kInputModeSingleLine;
    int inputFlag_ = -1;
    int returnType_ = 0;
    int maxLength_ = -1;
    int maxBytes_ = -1;
    bool enabled_ = true;
    bool editing_ = false;
};

}  // namespace engine
