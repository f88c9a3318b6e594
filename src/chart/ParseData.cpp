#include "chart/ParseData.h"

void ParseData::clear() {
    *this = ParseData();
}
