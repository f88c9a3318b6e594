/*
 * Translates text into cell numbers of a character sheet, behind an instance created on first use
 * and again after `destroyInstance`.
 */
#include "fx/Utility.h"

namespace {

Utility* instance = nullptr;

char cellOf(char c) {
    if (c >= 'A' && c <= 'Z') return char(c - 'A');
    if (c >= '0' && c <= '9') return char(26 + c - '0');
    if (c >= 'a' && c <= 'z') return char(36 + c - 'a');
    switch (c) {
        case ':':
            return 62;
        case '%':
            return 63;
        case '.':
            return 64;
        case '+':
            return 65;
        case '/':
            return 72;
        default:
            // Unlisted characters share cell 0 with 'A'.
            return 0;
    }
}

}  // namespace

Utility* Utility::getInstance() {
    if (!instance) instance = new Utility();
    return instance;
}

void Utility::destroyInstance() {
    delete instance;
    instance = nullptr;
}

std::string Utility::convertAtlasText(const std::string& text) {
    std::string cells;
    cells.reserve(text.size());
    // One raw byte per input byte, "C7" giving 2 and 33; zeros may occur, so use the string's
    // size.
    for (char c : text) cells.push_back(cellOf(c));
    return cells;
}
