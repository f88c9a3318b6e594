#pragma once
// The platform's text-entry dialog: a title, an initial text and a length limit; the answer (the
// entered text, or a cancel) arrives on the main thread. The back end installs the implementation.

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct TextEntryRequest {
    std::string title;
    std::string text;
    /// Input mode, flags and return key type as the caller's edit box names them; a desktop entry
    /// box shows plain text for every value.
    int inputMode = 0;
    int inputFlag = 0;
    int returnType = 0;
    /// Maximum length in characters (code points); ≤ 0 means no limit.
    int maxLength = 0;
};

/// `accepted` false means cancelled; `text` is then the request's initial text.
using TextEntryCallback = std::function<void(bool accepted, const std::string& text)>;

class TextEntryDialog {
  public:
    virtual ~TextEntryDialog() = default;
    /// Shows the dialog; `callback` runs once on the main thread, never inside this call.
    virtual void show(const TextEntryRequest& request, TextEntryCallback callback) = 0;
    /// Typed UTF-8 text from the window, handed on by the director while the dialog shows.
    virtual void onTextInput(const std::string& text) { (void)text; }
    /// Whether the dialog is open and takes typed text.
    virtual bool isShowing() const { return false; }
    /// Asks the window for typed text also while the dialog is closed (a screen's own text field).
    virtual void setTyping(bool on) { (void)on; }
};

/// The custom event that carries text typed while no dialog shows; its user data is the UTF-8
/// text (`std::string*`).
inline constexpr const char* kTextTypedEvent = "event_text_typed";
/// Asks the window back end to deliver typed text (and allow an input method) while no dialog
/// shows, or to stop; drum keys should not open an input method, so it is off unless asked.
void setTypingWanted(bool on);

/// Installs the back end's dialog (an empty pointer removes it).
void setTextEntryDialog(std::unique_ptr<TextEntryDialog> dialog);
TextEntryDialog* getTextEntryDialog();
/// Shows the installed dialog; without one the request is answered as cancelled (on the main
/// thread, at the next drain).
void showTextEntryDialog(const TextEntryRequest& request, TextEntryCallback callback);

/// Runs `callback(accepted, text)` on the main thread at the next drain, as every dialog answers:
/// never within the call that showed it.
void answerLater(TextEntryCallback callback, bool accepted, std::string text);

/// Hands typed text to the installed dialog while it shows, else to the listeners of
/// `kTextTypedEvent` (the director calls it for every text-input event).
void deliverTextInput(const std::string& text);

/// Cuts `text` (UTF-8) to at most `maxLength` code points; ≤ 0 keeps it whole.
std::string limitTextLength(const std::string& text, int maxLength);
/// Cuts `text` (UTF-8) to at most `maxBytes` bytes, never inside a code point; ≤ 0 keeps it whole.
std::string limitTextBytes(const std::string& text, int maxBytes);

}  // namespace engine
