/*
 * Turns judgements into the soul gauge's value. calcGaugePoint has to run first: it picks a row of
 * factors by course kind and level and derives what one great is worth, and addPoint then scales
 * that amount by the judgement's factor.
 */
#include "play/Gauge.h"

#include <algorithm>

#include "chart/Tja.h"

int32_t Gauge::clearLineFor(int32_t courseKind) {
    if (courseKind == CourseKind::Easy) return 60;
    if (courseKind == CourseKind::Normal || courseKind == CourseKind::Hard) return 70;
    return 80;
}

void Gauge::calcGaugePoint(int32_t kind, int32_t level, int32_t notes) {
    struct Row {
        float good, bad, k;
    };
    Row row{};
    switch (kind) {
        case CourseKind::Easy:
            row = {0.75f, -0.5f, level == 1 ? 0.36f : (level == 2 || level == 3) ? 0.38f : 0.44f};
            break;
        case CourseKind::Normal:
            if (level == 1 || level == 2)
                row = {0.75f, -0.5f, 0.456275f};
            else if (level == 3)
                row = {0.75f, -0.5f, 0.485375f};
            else if (level == 4)
                row = {0.75f, -0.75f, 0.492315f};
            else
                row = {0.75f, -1.0f, 0.525f};
            break;
        case CourseKind::Hard:
            if (level == 1 || level == 2)
                row = {0.75f, -0.75f, 0.543235f};
            else if (level == 3)
                row = {0.75f, -1.0f, 0.507735f};
            else if (level == 4)
                row = {0.75f, -1.1666666f, 0.484095f};
            else if (level == 5)
                row = {0.75f, -1.25f, 0.472455f};
            else
                row = {0.75f, -1.25f, 0.481195f};
            break;
        // Kinds not named above land here; a level outside 1 to 8, be it 0 or 10, takes the last
        // row.
        default:
            if (level >= 1 && level <= 7)
                row = {0.5f, -1.6f, 0.566025f};
            else if (level == 8)
                row = {0.5f, -2.0f, 0.56f};
            else
                row = {0.5f, -2.0f, 0.613f};
            break;
    }
    clearLine = clearLineFor(kind);
    goodFactor = row.good;
    badFactor = row.bad;
    // A share k of the notes, all great, lifts an empty gauge to the clear line: easy level 1 with
    // 100 notes gives 60 / 36 = 1.67 per great, so 36 greats clear. The note count is a divisor
    // and must not be 0.
    greatPoint = static_cast<float>(clearLine) / (static_cast<float>(notes) * row.k);
}

void Gauge::addPoint(int judge) {
    // Other codes leave before they can index counts.
    if (judge < 0 || judge > 2) return;
    ++counts[judge];
    const float factor = judge == 0 ? 1.f : judge == 1 ? goodFactor : badFactor;
    // badFactor is negative, so a bad lowers the value; what goes beyond 0 or 100 is dropped, not
    // carried over.
    value = std::clamp(value + greatPoint * factor, 0.f, 100.f);
}
