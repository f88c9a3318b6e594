#pragma once
// The measures of a course as practice moves through them: one per bar line of the walked lane (a
// stretch under #BARLINEOFF belongs to the measure before it), each with its start and end in chart ms
// and whether any of its records is in go-go time. Indexes count from 0; players see index + 1.

#include <cstdint>
#include <vector>

#include "chart/NoteBase.h"

struct Measure {
    double startMs = 0.0;
    double endMs = 0.0;
    bool gogo = false;
};

class MeasureMap {
  public:
    MeasureMap() = default;
    /// The measures of `notes`; none when it holds no bar line and no playable record.
    explicit MeasureMap(const NoteList& notes);

    const std::vector<Measure>& measures() const { return measures_; }
    int32_t size() const { return static_cast<int32_t>(measures_.size()); }
    bool empty() const { return measures_.empty(); }
    const Measure& operator[](int32_t index) const { return measures_[static_cast<size_t>(index)]; }
    /// The measure that holds chart time `ms`: the first before the course, the last after it;
    /// 0 without measures.
    int32_t measureAt(double ms) const;
    /// `index` brought into 0 … size − 1 (0 without measures).
    int32_t clamp(int32_t index) const;

  private:
    std::vector<Measure> measures_;
};
