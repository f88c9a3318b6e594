// The records of a parse come from one arena: a long course costs a few dozen allocations, not
// one per record and lane.

#include <cstdlib>
#include <new>

#include "ChartFixture.h"

namespace {
thread_local size_t* allocations = nullptr;
}

// Replaced for the whole test program so allocations can be counted. GCC cannot see that the
// pair below matches.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (allocations) ++*allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}

namespace {

class NoteArenaTest : public ChartTest {};

TEST_F(NoteArenaTest, ALongCourseTakesFewAllocations) {
    std::string body;
    for (int bar = 0; bar < 500; ++bar) body += bar % 50 == 0 ? "#SECTION\n5008,\n7008,\n" : "1212,\n";
    const std::string path = dir.write("long.tja", "BALLOON:4\nCOURSE:Oni\n#START\n" + body + "#END\n");
    // A first parse gives the lanes their room.
    ASSERT_TRUE(reader().parseCourse(path, CourseKind::Oni));
    size_t count = 0;
    allocations = &count;
    const bool parsed = reader().parseCourse(path, CourseKind::Oni);
    allocations = nullptr;
    ASSERT_TRUE(parsed);
    const size_t records = reader().lanes[TjaReader::LaneN].notes.size();
    ASSERT_GT(records, 2000u);
    EXPECT_LT(count, 100u) << records << " records in each of three lanes";
}

}  // namespace
