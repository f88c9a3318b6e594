/*
 * Holds the one installed text-entry dialog and routes requests and typed text to it, with
 * fallbacks for when there is none. A request without a dialog is answered as cancelled through
 * the main-thread queue, the same path the answers of a dialog can take. Typed text goes to a
 * dialog that is showing and otherwise out as a custom event. The two limit functions cut UTF-8
 * text only where a code point starts.
 */
#include "engine/TextEntryDialog.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/MainThreadQueue.h"

namespace engine {

namespace {
// Built on first use, so a dialog can be installed regardless of the order in which static objects
// are set up.
std::unique_ptr<TextEntryDialog>& installed() {
    static std::unique_ptr<TextEntryDialog> dialog;
    return dialog;
}
}  // namespace

void setTextEntryDialog(std::unique_ptr<TextEntryDialog> dialog) {
    installed() = std::move(dialog);
}

TextEntryDialog* getTextEntryDialog() {
    return installed().get();
}

void showTextEntryDialog(const TextEntryRequest& request, TextEntryCallback callback) {
    if (auto* dialog = getTextEntryDialog()) {
        dialog->show(request, std::move(callback));
        return;
    }
    answerLater(std::move(callback), false, request.text);
}

void answerLater(TextEntryCallback callback, bool accepted, std::string text) {
    MainThreadQueue::getInstance().post([callback = std::move(callback), accepted, text = std::move(text)] {
        if (callback) callback(accepted, text);
    });
}

void deliverTextInput(const std::string& text) {
    if (auto* dialog = getTextEntryDialog(); dialog && dialog->isShowing()) {
        dialog->onTextInput(text);
        return;
    }
    // The event carries a pointer to this local copy, which ends with the call; a listener that
    // keeps the text must copy it.
    std::string typed = text;
    Director::getInstance().getEventDispatcher().dispatchCustomEvent(kTextTypedEvent, &typed);
}

void setTypingWanted(bool on) {
    if (auto* dialog = getTextEntryDialog()) dialog->setTyping(on);
}

std::string limitTextLength(const std::string& text, int maxLength) {
    if (maxLength <= 0) return text;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) belong to the code point before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // This byte starts one code point too many. For "aéb" (61 C3 A9 62) and a limit of 2, the
        // cut comes at index 3 and keeps "aé" whole.
        if (count == maxLength) return text.substr(0, i);
        ++count;
    }
    return text;
}

std::string limitTextBytes(const std::string& text, int maxBytes) {
    if (maxBytes <= 0 || text.size() <= size_t(maxBytes)) return text;
    // The text is longer than the limit here, so text[end] exists. For "aé" and 2 bytes, end falls
    // on A9, steps back to 1 and leaves "a".
    size_t end = size_t(maxBytes);
    // Back to the first byte of the code point the limit falls in.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace engine
