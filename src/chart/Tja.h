#pragma once
// The parsed chart header and the per-course values.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/Exam.h"

/// Course kind codes. A dan course plays several songs in a row, judged by exams.
struct CourseKind {
    enum : int32_t { Easy = 0, Normal = 1, Hard = 2, Oni = 3, Edit = 4, Tower = 5, Dan = 6 };
    static constexpr int32_t Count = 7;
};

/// One course's header values. A `level` of 0 or less marks an absent course.
struct CourseInfo {
    int32_t kind = CourseKind::Oni;
    int32_t level = 0;
    int32_t scoreInit = 0;
    int32_t scoreDiff = 0;
    std::vector<int32_t> balloons;  // hits of each balloon and potato, in file order
    /// Course-wide exams of a dan course ("EXAMn:" lines of the course header), by number.
    std::vector<Exam> exams;
    /// "#NEXTSONG" lines of the section (counted by the header walks; reset after each "#END").
    int32_t songCount = 0;

    /// Back to kind 3, zeros and empty lists.
    void clear();
};

/// The chart header. Texts are UTF-8 (Shift_JIS values are converted when read).
struct Tja {
    std::string title;
    std::string subtitle;
    std::string wave;  // full path: chart directory + WAVE value
    float bpm = 100.0f;
    float offset = 0.0f;     // seconds; the first bar starts at −offset × 1000 ms
    float demoStart = 0.0f;  // seconds
    int32_t songVol = 100;   // percent
    int32_t seVol = 100;     // percent
    std::array<CourseInfo, CourseKind::Count> courses;  // indexed by course kind

    /// Back to the defaults above; every course to kind 3, zeros, no balloons.
    void clear();
};
