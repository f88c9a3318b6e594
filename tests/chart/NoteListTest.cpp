#include <gtest/gtest.h>

#include <vector>

#include "chart/NoteBase.h"

namespace {

std::vector<const NoteBase*> handles(const NoteList& list) {
    std::vector<const NoteBase*> out;
    for (const NotePtr& note : list) out.push_back(note.get());
    return out;
}

}  // namespace

TEST(NoteList, AShownListReadsAsTheSourceWithItsReplacementUntilChanged) {
    NoteBase records[4];
    NoteList source;
    for (NoteBase& record : records) source.emplace_back(&record);
    source.resize(3);

    NoteList shown;
    shown.push_back(NotePtr(&records[3]));
    shown.show(source);
    shown.replaceShown(1, NotePtr(&records[3]));
    const std::vector<const NoteBase*> expected = {&records[0], &records[3], &records[2]};
    EXPECT_TRUE(shown.showsOther());
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(handles(shown), expected);
    EXPECT_EQ(std::as_const(shown).back().get(), &records[2]);
    // A copy and a changed list hold handles of their own, still read the same.
    const NoteList copy = shown;
    EXPECT_FALSE(copy.showsOther());
    EXPECT_EQ(handles(copy), expected);
    shown.push_back(NotePtr(&records[0]));
    EXPECT_FALSE(shown.showsOther());
    source[0] = NotePtr(&records[3]);
    EXPECT_EQ(handles(shown),
              (std::vector<const NoteBase*>{&records[0], &records[3], &records[2], &records[0]}));
    // A moved list takes the view with it; the moved-from one is empty.
    NoteList viewer;
    viewer.show(source);
    NoteList moved = std::move(viewer);
    EXPECT_TRUE(moved.showsOther());
    EXPECT_TRUE(viewer.empty());
    EXPECT_EQ(moved.size(), 3u);
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_FALSE(moved.showsOther());
}

TEST(NoteList, GrowingByResizeGivesNullHandlesEvenInRoomThatHeldOthers) {
    // The room of a cleared list is kept and not cleared; only `grow` leaves slots to its caller.
    NoteBase records[2];
    NoteList list;
    for (NoteBase& record : records) list.emplace_back(&record);
    list.clear();
    list.resize(2);
    EXPECT_FALSE(list[0]);
    EXPECT_FALSE(list[1]);
    list.emplace_back();
    EXPECT_FALSE(list.back());
}
