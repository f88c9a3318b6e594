#pragma once
// The compact exam panel of a dan play: one row per exam in force (the course's and the current
// song's) with its value as it stands and its red and gold marks. The value turns red or gold as
// it meets a mark; an exam that can no longer be met shows as failed.

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "play/DanExams.h"

class DanPanel : public engine::Node {
  public:
    static constexpr float kWidth = 430.f;
    static constexpr float kRowHeight = 30.f;

    static engine::RefPtr<DanPanel> create();
    /// Shows the exams of the course (`song` -1) and of song `song` from `exams`.
    void refresh(const std::vector<ExamState>& exams, int32_t song);
    /// Rows shown, and the text and colour of a row's value (for tests).
    int rowCount() const { return static_cast<int>(rows_.size()); }
    std::string valueText(int row) const;
    engine::Color4B valueColor(int row) const;

  private:
    struct Row {
        engine::RefPtr<engine::Label> name;
        engine::RefPtr<engine::Label> value;
        engine::RefPtr<engine::Label> marks;
        std::string shown;
    };
    void layOut(size_t rows);

    std::vector<Row> rows_;
    engine::RefPtr<engine::Node> back_;
};
