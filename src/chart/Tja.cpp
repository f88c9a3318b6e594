#include "chart/Tja.h"

#include <utility>

// Both keep the balloon lists' room: the library reads the header of thousands of charts.
void CourseInfo::clear() {
    std::vector<int32_t> list = std::move(balloons);
    *this = CourseInfo();
    list.clear();
    balloons = std::move(list);
}

void Tja::clear() {
    std::array<CourseInfo, CourseKind::Count> kept = std::move(courses);
    *this = Tja();
    for (CourseInfo& course : kept) course.clear();
    courses = std::move(kept);
}
