#pragma once
// Text entry through the platform's text-entry dialog, for a value that has no field on screen
// (the per-song offset). A plain object owned by its user; its delegate must outlive it.

#include <cstdint>
#include <memory>
#include <string>

class CustomEditBox;

/// What a `CustomEditBox` reports once a text has been entered.
class CustomEditBoxDelegate {
  public:
    virtual ~CustomEditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(CustomEditBox* box) { (void)box; }
    virtual void editBoxEditingDidEnd(CustomEditBox* box) { (void)box; }
    virtual void editBoxTextChanged(CustomEditBox* box, const std::string& text) {
        (void)box;
        (void)text;
    }
    virtual void editBoxReturn(CustomEditBox* box) = 0;
};

class CustomEditBox {
  public:
    /// Answers arriving after the box is gone are dropped.
    CustomEditBox();
    CustomEditBox(const CustomEditBox&) = delete;
    CustomEditBox& operator=(const CustomEditBox&) = delete;

    /// Shows the dialog with `title`, `text`, `inputMode`, `inputFlag`, `returnType` and
    /// `maxLength`. An accepted entry replaces `text`, then the delegate hears, in this order,
    /// editBoxTextChanged, editBoxEditingDidEnd and editBoxReturn. A cancelled one changes nothing.
    void openKeyboard();

    int32_t inputMode = 6;
    int32_t inputFlag = 4;
    int32_t returnType = 0;
    CustomEditBoxDelegate* delegate = nullptr;
    std::string text;
    std::string title;
    int32_t maxLength = -1;
    void* userData = nullptr;

  private:
    void onEntered(const std::string& entered);
    std::shared_ptr<CustomEditBox*> self_;  // the dialog's answer holds it weakly
};
