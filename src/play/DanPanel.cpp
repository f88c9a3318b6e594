/*
 * Keeps a table of label rows in step with the exams in force. `refresh` picks the exams, calls
 * `layOut` only when their number changes, and rewrites just the rows whose content differs from
 * what they last showed. Any label may be null if it could not be made, so each use checks for it.
 */
#include "play/DanPanel.h"

#include "engine/DrawNode.h"
#include "play/ExamText.h"
#include "settings/Config.h"

namespace {

const engine::Color4B kPlain{255, 255, 255, 255};
const engine::Color4B kRed{255, 96, 80, 255};
const engine::Color4B kGold{255, 208, 48, 255};
const engine::Color4B kFailed{140, 140, 150, 255};

engine::RefPtr<engine::Label> label(float size, float x, engine::Vec2 anchor) {
    engine::RefPtr<engine::Label> made = Config::createLabel(" ", size, true);
    if (!made) return nullptr;
    made->setAnchorPoint(anchor);
    made->setPositionX(x);
    made->enableOutline({0, 0, 0, 255}, 2);
    return made;
}

engine::Color4B colourOf(const ExamState& state) {
    // Comes first so that a broken exam is grey, unlike one that merely has not met its red mark
    // yet.
    if (state.broken) return kFailed;
    if (state.outcome == ExamOutcome::Gold) return kGold;
    return state.outcome == ExamOutcome::Red ? kRed : kPlain;
}

}  // namespace

engine::RefPtr<DanPanel> DanPanel::create() {
    engine::RefPtr<DanPanel> panel(new DanPanel());
    return panel->init() ? panel : nullptr;
}

void DanPanel::layOut(size_t count) {
    while (rows_.size() > count) {
        Row& row = rows_.back();
        // The panel holds the labels as children too, so dropping the row alone would leave them
        // on screen.
        for (engine::Label* l : {row.name.get(), row.value.get(), row.marks.get()})
            if (l) l->removeFromParent();
        rows_.pop_back();
    }
    while (rows_.size() < count) {
        Row& row = rows_.emplace_back();
        row.name = label(19.f, 12.f, {0.f, 0.5f});
        row.value = label(22.f, 262.f, {1.f, 0.5f});
        row.marks = label(15.f, 272.f, {0.f, 0.5f});
        for (engine::Label* l : {row.name.get(), row.value.get(), row.marks.get()})
            if (l) addChild(l, 1);
    }
    const float height = kRowHeight * static_cast<float>(count) + 8.f;
    setContentSize({kWidth, height});
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Row 0 is at the top while y runs upwards. Three rows give a height of 98, with centres
        // at 79, 49 and 19.
        const float y = height - 4.f - kRowHeight * (static_cast<float>(i) + 0.5f);
        for (engine::Label* l : {rows_[i].name.get(), rows_[i].value.get(), rows_[i].marks.get()})
            if (l) l->setPositionY(y);
    }
    // The backdrop is drawn at a fixed size, so each new height needs a new one; order 0 keeps it
    // behind the labels at 1.
    if (back_) back_->removeFromParent();
    engine::RefPtr<engine::DrawNode> back = engine::DrawNode::create();
    back->drawSolidRect({0.f, 0.f}, {kWidth, height}, {20, 20, 32, 190});
    addChild(back.get(), 0);
    back_ = back;
}

void DanPanel::refresh(const std::vector<ExamState>& exams, int32_t song) {
    std::vector<const ExamState*> shown;
    for (const ExamState& state : exams)
        if (state.song == -1 || state.song == song) shown.push_back(&state);
    // Rows belong to positions, not to exams: when a new song has as many exams, the same rows are
    // kept and only rewritten.
    if (shown.size() != rows_.size()) layOut(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        const ExamState& state = *shown[i];
        Row& row = rows_[i];
        std::string value = state.broken ? ExamText::outcome(ExamOutcome::Failed)
                                         : ExamText::value(state.exam.type, state.value);
        // The outcome is part of the key because the colour depends on it; a broken exam shows
        // through its value text.
        const std::string key = std::to_string(state.song) + std::string(examTypeName(state.exam.type)) +
                                value + static_cast<char>('0' + static_cast<int>(state.outcome));
        // A new row's `shown` is empty and a key never is, so new rows are always filled in.
        if (key == row.shown) continue;
        row.shown = key;
        if (row.name) row.name->setString(ExamText::name(state.exam.type));
        if (row.value) {
            row.value->setString(value);
            row.value->setTextColor(colourOf(state));
        }
        if (row.marks) row.marks->setString(ExamText::marks(state.exam));
    }
}

std::string DanPanel::valueText(int row) const {
    // `at` throws for a row outside the table, a negative one included.
    const Row& r = rows_.at(static_cast<size_t>(row));
    return r.value ? r.value->getString() : std::string();
}

engine::Color4B DanPanel::valueColor(int row) const {
    const Row& r = rows_.at(static_cast<size_t>(row));
    return r.value ? r.value->getTextColor() : engine::Color4B{};
}
