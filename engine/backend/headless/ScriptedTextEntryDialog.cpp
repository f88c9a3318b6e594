/*
 * Answers text-entry requests from a queue filled beforehand: each `show` logs the request and
 * uses up one entry, if there is one.
 */
#include "engine/backend/headless/ScriptedTextEntryDialog.h"

#include <memory>

namespace engine {

void ScriptedTextEntryDialog::pushAnswer(const std::string& text) {
    answers_.push_back(text);
}

void ScriptedTextEntryDialog::pushCancel() {
    answers_.push_back(std::nullopt);
}

void ScriptedTextEntryDialog::show(const TextEntryRequest& request, TextEntryCallback callback) {
    requests_.push_back(request);
    std::optional<std::string> answer;
    if (!answers_.empty()) {
        answer = std::move(answers_.front());
        answers_.pop_front();
    }
    bool accepted = answer.has_value();
    // An empty string pushed as an answer still counts as accepted. A cancel passes on the
    // request's own text.
    std::string text = accepted ? limitTextLength(*answer, request.maxLength) : request.text;
    answerLater(std::move(callback), accepted, std::move(text));
}

ScriptedTextEntryDialog& installScriptedTextEntryDialog() {
    auto dialog = std::make_unique<ScriptedTextEntryDialog>();
    ScriptedTextEntryDialog& ref = *dialog;
    setTextEntryDialog(std::move(dialog));
    return ref;
}

}  // namespace engine
