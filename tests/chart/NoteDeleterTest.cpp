// Records are freed as the type they were made with: a sized delete sees the real size. (Under
// valgrind, pass --soname-synonyms=somalloc=nouserintercepts for the replaced operators below.)

#include <cstdlib>
#include <new>

#include "ChartFixture.h"

namespace {
thread_local size_t* deletedSize = nullptr;
}

// Replaced for the whole test program so a sized delete can be observed.
void* operator new(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t size) noexcept {
    if (deletedSize) *deletedSize = size;
    std::free(p);
}

namespace {

class NoteDeleterTest : public ChartTest {};

TEST_F(NoteDeleterTest, EveryKindIsFreedWithItsOwnSize) {
#if !defined(__cpp_sized_deallocation)
    GTEST_SKIP() << "the compiler does not use sized deallocation";
#endif
    ASSERT_TRUE(parseBody("1,\n5008,\n7008,\n9008,\n#SECTION\n#BRANCHSTART p,1,2\n#N\n1,"));
    const std::pair<int32_t, size_t> sizes[] = {
        {NoteKind::Don, sizeof(NoteBase)},
        {NoteKind::Barline, sizeof(NoteBarline)},
        {NoteKind::Yellow, sizeof(NoteYellow)},
        {NoteKind::Balloon, sizeof(NoteBalloon)},
        {NoteKind::Potato, sizeof(NoteBalloon)},
        {NoteKind::Section, sizeof(NoteBase)},
        {NoteKind::BranchStart, sizeof(NoteBranchStart)},
    };
    NoteList& notes = reader().lanes[TjaReader::LaneN].notes;
    for (const auto& [kind, size] : sizes) {
        SCOPED_TRACE(kind);
        const int32_t wanted = kind;
        const auto found = std::find_if(notes.begin(), notes.end(),
                                        [wanted](const NotePtr& note) { return note->kind == wanted; });
        ASSERT_NE(found, notes.end());
        size_t seen = 0;
        deletedSize = &seen;
        found->reset();
        deletedSize = nullptr;
        EXPECT_EQ(seen, size);
        notes.erase(found);
    }
}

}  // namespace
