#pragma once
// The play screen's pictures and sounds: it builds the screen from the theme and turns what the
// rules report into sprites, animations and drum sounds. The play runs the same without it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/NodePool.h"
#include "play/BranchDisplay.h"
#include "play/ComboPanel.h"
#include "play/DanPanel.h"
#include "play/FlyingNote.h"
#include "play/HitErrorBar.h"
#include "play/HitExplosion.h"
#include "play/JudgeMark.h"
#include "play/LaneDrum.h"
#include "play/LaneFlash.h"
#include "play/LyricLine.h"
#include "play/Note.h"
#include "play/PlayObserver.h"
#include "play/PlayScreenArt.h"
#include "play/Runner.h"

class PlayCore;

class PlayView : public PlayObserver {
  public:
    /// A hit on the drum on screen and the instant it happened (ms on getMillis's clock).
    using Drum = std::function<void(DrumSide, double)>;

    /// A view of the play `core` drawn on `screen` (both outlive it); touches on the on-screen
    /// drum go to `drum`. Everything it takes from the settings is the core's copy.
    PlayView(engine::Node& screen, const PlayCore& core, Drum drum);

    /// Builds the screen's pictures from the theme (the second visible frame), with the line
    /// of `lyrics` when there are any.
    void build(const std::string& title, float bpm, const std::vector<Lyric>& lyrics);
    /// Brings what follows the play clock up to date (after each frame of the rules).
    void frame();
    /// Shows the oversize notice naming `image`; `closed` runs when it was dismissed.
    void showOversizeDialog(const std::string& image, std::function<void()> closed);
    const PlayScreenParts& parts() const { return parts_; }
    /// The hit-error bar; none when the setting is off or before `build`.
    my::HitErrorBar* errorBar() const { return errorBar_.get(); }

    void onDrum(DrumSide side, bool sound) override;
    void onLaneFlash(DrumSide side, HitTarget target) override;
    void onJudged(const Judgement& judgement) override;
    void onMissed(const Miss& miss) override;
    void onBigResolved(int32_t index, bool doubled, int32_t points) override;
    void onRollHit(int32_t index, const NoteYellow& roll, DrumSide side, int32_t count) override;
    void onRollEnd(int32_t index) override;
    void onBalloonStart(int32_t index, const NoteBalloon& balloon) override;
    void onBalloonHit(int32_t index, const NoteBalloon& balloon, int32_t remaining) override;
    void onBurst(int32_t index, const NoteBalloon& balloon, int32_t points) override;
    void onBalloonEnd() override;
    void onScoreGain(int32_t points) override;
    void onScoreTotal(int32_t oldTotal, int32_t newTotal) override;
    void onGogo(bool on) override;
    void onCondition(int dancers, bool soulMax, bool fullChanged, bool full) override;
    void onNoteShown(int32_t index, const NoteBase& note, double offset, double length, int frame) override;
    void onNoteRetired(int32_t index) override;
    void onBranchDecided(const BranchDecision& decision) override;
    void onBranchInForce(Branch branch, Branch before) override;
    void onSongEnd(int32_t song) override;
    void onSongStart(int32_t song) override;
    void onRunStart() override;
    void onAutoPlay(bool on) override;

  private:
    /// Removes the pictures of the walked records from `from` on.
    void removeNotePictures(int32_t from);
    /// The exam panel shows the tally as it stands.
    void refreshDanPanel();
    Note* noteSprite(int32_t index) const;
    void removeNoteSprite(int32_t index);
    void fly(int32_t kind, engine::Vec2 from, engine::Size scale);
    void playerPose(bool miss, const Judgement* judgement);
    void updateBackground(bool missFlag, float gauge);
    void playEffect(const std::string& file);
    void buildErrorBar();

    engine::Node& screen_;
    const PlayCore& core_;
    Drum drum_;
    PlayScreenParts parts_;
    bool built_ = false;
    engine::RefPtr<Actor> pendingBigEffect_;
    engine::RefPtr<Actor> balloonChar_;
    // The effects of hits, each reusing what it showed before once that is gone.
    JudgeMark judgeMarks_;
    HitExplosion explosions_;
    FlyingNote flyingNotes_;
    Runner runners_;
    LaneDrum laneDrum_;
    LaneFlash laneFlash_;
    ComboPanel comboPanel_;
    engine::RefPtr<my::HitErrorBar> errorBar_;
    engine::RefPtr<BranchDisplay> branchDisplay_;
    engine::RefPtr<LyricLine> lyricLine_;
    engine::RefPtr<engine::Action> symbolFlash_;
    /// Pictures of plain notes and bar lines that left the lane, by the look they have.
    std::map<int, engine::NodePool<Note>> laneNotes_;
    engine::RefPtr<DanPanel> danPanel_;
};
