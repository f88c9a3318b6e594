/*
 * Tallies judged notes and turns the figure picked by a condition letter into a branch.
 */
#include "play/BranchChoice.h"

void BranchCounts::judge(Grade grade) {
    ++judged;
    if (grade == Grade::Great) ++great;
    if (grade == Grade::Good) ++good;
}

// Great counts full and good half: 3 greats, 1 good and 1 other give (6 + 1) * 50 / 5 = 70.
double BranchCounts::accuracy() const {
    if (judged == 0) return 0.0;
    // One division: a value that equals a threshold comes out exactly equal.
    return (2.0 * great + good) * 50.0 / judged;
}

double BranchCounts::value(char condition) const {
    switch (condition) {
        case 'p':
        case 'P':
            return accuracy();
        case 'r':
        case 'R':
            return rolls;
        case 's':
        case 'S':
            return static_cast<double>(score);
        default:
            return 0.0;
    }
}

Branch chooseBranch(double value, float threshold1, float threshold2) {
    // The higher branch is tested first, and reaching a threshold exactly is enough.
    if (value >= threshold2) return Branch::Master;
    if (value >= threshold1) return Branch::Expert;
    return Branch::Normal;
}
