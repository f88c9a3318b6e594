#include "engine/backend/headless/ScriptedTextEntryDialog.h"

#include <memory>

#include "engine/MainThreadQueue.h"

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
    std::string text = accepted ? limitTextLength(*answer, request.maxLength) : request.text;
    // A real dialog answers after the user typed, never within show(); the script does the same.
    MainThreadQueue::getInstance().post([callback = std::move(callback), accepted, text] {
        if (callback) callback(accepted, text);
    });
}

ScriptedTextEntryDialog& installScriptedTextEntryDialog() {
    auto dialog = std::make_unique<ScriptedTextEntryDialog>();
    ScriptedTextEntryDialog& ref = *dialog;
    setTextEntryDialog(std::move(dialog));
    return ref;
}

}  // namespace engine
