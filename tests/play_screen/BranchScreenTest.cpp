// The play screen of a play that switches branches: the lane's note pictures follow the branch
// decided, the branch display follows the branch in force, and the lyric line its lyrics.

#include <gtest/gtest.h>

#include <string>

#include "chart/TjaReader.h"
#include "fx/ScissorLayer.h"
#include "play/BranchDisplay.h"
#include "play/LyricLine.h"
#include "play/Note.h"
#include "play/PlayLayers.h"
#include "settings/Config.h"
#include "support/PlayFixture.h"

namespace {

// Expert is earned at the first branch (decided at 2000 ms, in force at 4000 ms), normal again at
// the second (decided at 6000 ms, in force at 8000 ms); lane N holds dons, lane E twice as many
// katsus.
constexpr const char* kChart =
    "#LYRIC one\n1111,\n1111,\n"
    "#BRANCHSTART p,50,101\n#N\n1111,\n#E\n22222222,\n#M\n3333,\n#BRANCHEND\n"
    "#LYRIC\n1111,\n"
    "#BRANCHSTART p,101,102\n#N\n1111,\n#E\n2222,\n#M\n3333,\n#BRANCHEND\n1111,\n";

class BranchScreenTest : public test::PlayFixture {
  protected:
    template <typename T>
    T* child() {
        for (const auto& node : game().getChildren())
            if (auto* found = dynamic_cast<T*>(node.get())) return found;
        return nullptr;
    }
    ScissorLayer* lane() {
        for (const auto& node : game().getChildren())
            if (node->getLocalZOrder() == PlayZ::Lane)
                if (auto* found = dynamic_cast<ScissorLayer*>(node.get())) return found;
        return nullptr;
    }
    /// Note pictures on the lane whose kind is not the walked record's at their tag.
    int staleNotes() {
        int stale = 0;
        const NoteList& walked = *game().notes();
        for (const auto& node : lane()->getChildren()) {
            const auto* note = dynamic_cast<const Note*>(node.get());
            const size_t index = static_cast<size_t>(node->getTag() - PlayTag::Note);
            if (note && (index >= walked.size() || walked[index]->kind != note->kind)) ++stale;
        }
        return stale;
    }
};

TEST_F(BranchScreenTest, PicturesFollowTheDecidedAndTheBranchInForce) {
    config().tk_auto_play = true;
    config().tk_branch = 1;
    ASSERT_TRUE(load(kChart));
    play();
    frames(2);
    ASSERT_NE(lane(), nullptr);
    BranchDisplay* display = child<BranchDisplay>();
    LyricLine* lyrics = child<LyricLine>();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(lyrics, nullptr);
    // The gauge counts lane N's notes, whichever lane is played.
    const TjaReader& reader = *TjaReader::getInstance();
    ASSERT_GT(reader.lanes[TjaReader::LaneE].hitNoteCount, reader.lanes[TjaReader::LaneN].hitNoteCount);
    EXPECT_EQ(game().course().hitNoteCount, reader.lanes[TjaReader::LaneN].hitNoteCount);

    const struct {
        double clock;
        Branch inForce;
        const char* lyric;
    } moments[] = {
        {1900, Branch::Normal, "one"},  // lane N's dons of the branch are on screen
        {2100, Branch::Normal, "one"},  // expert decided: its katsus replace them
        {4100, Branch::Expert, "one"},
        {6100, Branch::Expert, ""},  // normal decided; an empty lyric cleared the line
        {8100, Branch::Normal, ""},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.clock);
        ASSERT_TRUE(runUntilClock(moment.clock));
        EXPECT_GT(lane()->getChildrenCount(), 0u);
        EXPECT_EQ(staleNotes(), 0);
        EXPECT_EQ(display->shown(), moment.inForce);
        EXPECT_EQ(lyrics->text(), moment.lyric);
    }
}

TEST_F(BranchScreenTest, NormalOnlyShowsNoBranch) {
    config().tk_auto_play = true;
    ASSERT_TRUE(load(kChart));
    play();
    frames(2);
    ASSERT_TRUE(runUntilClock(4100));
    EXPECT_EQ(child<BranchDisplay>(), nullptr);
    EXPECT_EQ(staleNotes(), 0);
    ASSERT_NE(child<LyricLine>(), nullptr);
    EXPECT_EQ(child<LyricLine>()->text(), "one");
}

}  // namespace
