#include "chart/Tja.h"

// Assigned from the defaults rather than replaced by them: the texts and balloon lists keep their
// room, as the library reads the header of thousands of charts.
void CourseInfo::clear() {
    static const CourseInfo defaults;
    *this = defaults;
}

void Tja::clear() {
    static const Tja defaults;
    *this = defaults;
}
