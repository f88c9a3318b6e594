#pragma once
// The headless text-entry dialog: answers come from a script the test sets up, in order.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/TextEntryDialog.h"

namespace engine {

class ScriptedTextEntryDialog : public TextEntryDialog {
  public:
    /// The next request is accepted with `text` (cut to the request's maximum length).
    void pushAnswer(const std::string& text);
    /// The next request is cancelled. Requests beyond the script are cancelled too.
    void pushCancel();
    /// Every request shown so far, oldest first.
    const std::vector<TextEntryRequest>& requests() const { return requests_; }

    void show(const TextEntryRequest& request, TextEntryCallback callback) override;

  private:
    std::deque<std::optional<std::string>> answers_;
    std::vector<TextEntryRequest> requests_;
};

/// Installs a new scripted dialog as the engine's text-entry dialog and returns it (the engine
/// owns it until another dialog is installed).
ScriptedTextEntryDialog& installScriptedTextEntryDialog();

}  // namespace engine
