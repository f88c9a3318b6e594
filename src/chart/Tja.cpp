#include "chart/Tja.h"

void CourseInfo::clear() {
    *this = CourseInfo();
}

void Tja::clear() {
    *this = Tja();
}
