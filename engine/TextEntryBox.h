#pragma once
// The in-window text-entry dialog: a modal box over the running scene with the title and the text
// being typed. Typed text arrives through onTextInput; Backspace deletes, Enter accepts, the back
// key (Escape) cancels. While open, no touch or key reaches the scene below.

#include <functional>

#include "engine/Ref.h"
#include "engine/TextEntryDialog.h"

namespace engine {

class EventListener;
class Label;
class Node;

class TextEntryBox : public TextEntryDialog {
  public:
    /// `setTextInput(true)` is called when the box opens and `setTextInput(false)` when it closes, so
    /// the window back end can switch its text input (and input method) on and off.
    explicit TextEntryBox(std::function<void(bool on)> setTextInput);
    ~TextEntryBox() override;

    /// Opens the box over the running scene. Without a running scene, or while another request is
    /// open, the new request is answered as cancelled.
    void show(const TextEntryRequest& request, TextEntryCallback callback) override;
    void onTextInput(const std::string& text) override;
    bool isShowing() const override { return isOpen(); }
    /// Text input stays on after the box closes while typing is wanted.
    void setTyping(bool on) override;

    bool isOpen() const { return static_cast<bool>(box_); }
    /// The text typed so far (empty when closed).
    const std::string& getText() const { return text_; }
    /// The label in the field (null when closed): the end of the text with the cursor, after "…"
    /// when the start does not fit.
    const Label* getTextLabel() const { return textLabel_.get(); }
    /// Width the text may take in the field, in design units.
    float getTextRoom() const { return textRoom_; }

  private:
    void close(bool accepted);
    void erase();
    void refresh();

    std::function<void(bool)> setTextInput_;
    bool typing_ = false;
    TextEntryRequest request_;
    TextEntryCallback callback_;
    std::string text_;
    RefPtr<Node> box_;
    RefPtr<Label> textLabel_;
    float textRoom_ = 0.f;
    RefPtr<EventListener> keys_;
    RefPtr<EventListener> touches_;
};

}  // namespace engine
