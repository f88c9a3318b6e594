/*
 * Draws the play and sounds its effects from what the rules report, reading the core but never
 * changing it. `build` fills `parts_` and sets `built_`; until then the callbacks draw nothing,
 * though some still play their sound. A note's picture is a child of the lane whose tag is derived
 * from the note's index, so the lane itself is the list of what is shown: `onNoteShown` adds and
 * moves pictures, and judging, bursting, retiring or a branch change removes them. Touches on the
 * on-screen drum go the other way, out through `drum_`. A big note's explosion and the balloon
 * character are held between callbacks until the one that finishes them.
 */
#include "play/PlayView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/SimpleAudioEngine.h"
#include "play/BalloonPanel.h"
#include "play/GogoEffect.h"
#include "play/Note.h"
#include "play/OversizeDialog.h"
#include "play/PlayArt.h"
#include "play/PlayCore.h"
#include "play/PlayLayers.h"
#include "play/PlayerPoses.h"
#include "play/RollPanel.h"
#include "play/SongCard.h"
#include "theme/ThemeReader.h"

namespace {

// Decides between the ordinary and the full-gauge poses. The fraction is dropped, so 99.9 counts
// as 99 and is below full, while 100.0 is not.
bool belowFull(float gauge) {
    return std::trunc(gauge) < 100.f;
}

}  // namespace

PlayView::PlayView(engine::Node& screen, const PlayCore& core, Drum drum)
    : screen_(screen), core_(core), drum_(std::move(drum)) {}

// The order matters: the parts come first because the error bar is placed from their judgement
// point, and `frame` comes last so that the lyric line starts at the core's current clock.
void PlayView::build(const std::string& title, float bpm, const std::vector<Lyric>& lyrics) {
    PlayScreenArt::Play play;
    play.courseKind = core_.course().kind;
    play.clearLine = core_.gauge.clearLine;
    play.title = title;
    play.bpm = bpm;
    play.autoPlay = core_.settings().autoPlay;
    play.taikoSize = core_.settings().taikoSize;
    play.taikoOpacity = core_.settings().taikoOpacity;
    // The callback holds its own copy of `drum_` and not the view. The side arrives as a plain
    // number, so the on-screen drum must number its sides as `DrumSide` does.
    play.onDrum = [drum = drum_](int side, double instantMs) {
        if (drum) drum(static_cast<DrumSide>(side), instantMs);
    };
    parts_ = PlayScreenArt::build(screen_, play);
    if (core_.settings().hitErrorBar) buildErrorBar();
    const ThemeReader& theme = *ThemeReader::getInstance();
    // Decoded now, so the first burst or branch change sounds at once like the drum sounds.
    for (const std::string* sound : {&theme.balloonSound, &theme.branchUpSound, &theme.branchDownSound})
        if (!sound->empty()) engine::SimpleAudioEngine::getInstance().preloadEffect(*sound);
    // Shown with `false` here because the starting branch is not a change; `onBranchInForce`
    // passes `true`.
    if (core_.settings().branches) {
        branchDisplay_ = BranchDisplay::create();
        if (branchDisplay_) {
            branchDisplay_->show(core_.branch(), false);
            screen_.addChild(branchDisplay_, PlayZ::BranchLane);
        }
    }
    if (!lyrics.empty()) {
        lyricLine_ = LyricLine::create(lyrics);
        if (lyricLine_) screen_.addChild(lyricLine_, PlayZ::Lyrics);
    }
    built_ = true;
    if (core_.isDan()) {
        danPanel_ = DanPanel::create();
        if (danPanel_) {
            danPanel_->setPosition(16.f, 16.f);
            screen_.addChild(danPanel_.get(), PlayZ::DanPanel, PlayTag::DanPanel);
            refreshDanPanel();
        }
    }
    frame();
}

// Does nothing before `build` or in a song without lyrics, since `lyricLine_` is then null.
void PlayView::frame() {
    if (lyricLine_) lyricLine_->showAt(core_.clock);
}

// The panel exists only in a dan play, so callbacks call this without checking the mode or
// `built_`.
void PlayView::refreshDanPanel() {
    if (danPanel_) danPanel_->refresh(core_.dan().exams(), core_.songIndex());
}

// Announces the next song, `song` counting from 0. With three songs, the end of song 1 shows the
// card of `songs[2]`, while the end of song 2 returns early because 2 + 1 reaches the size.
void PlayView::onSongEnd(int32_t song) {
    const std::vector<DanSong>* songs = core_.songs();
    if (!built_ || !songs || song + 1 >= static_cast<int32_t>(songs->size())) return;
    const DanSong& next = (*songs)[static_cast<size_t>(song) + 1];
    // A song's own exams take precedence; without them the card lists those of the whole course.
    const std::vector<Exam>& exams = next.exams.empty() ? core_.dan().courseExams() : next.exams;
    const engine::Size window = art::window();
    // The card numbers songs from 1, and it is about the following one: after song 0 it says 2.
    engine::RefPtr<SongCard> card = SongCard::create(next, song + 2, exams, window.width);
    if (!card) return;
    // Centres the card vertically: in a window 720 high, a card 200 high gets 360 − 100 = 260.
    card->setPosition(0.f, window.height / 2.f - card->getContentSize().height / 2.f);
    card->setOpacity(0);
    card->runAction(engine::FadeTo::create(0.25f, 255).get());
    screen_.addChild(card.get(), PlayZ::SongCard, PlayTag::SongCard);
}

void PlayView::onSongStart(int32_t song) {
    if (engine::Node* card = screen_.getChildByTag(PlayTag::SongCard)) {
        // Dropping the tag first means a card that is still fading out is no longer found as the
        // current one. It removes itself when the fade ends.
        card->setTag(-1);
        card->runAction(
            engine::Sequence::create(engine::FadeTo::create(0.25f, 0), engine::RemoveSelf::create()));
    }
    refreshDanPanel();
    const std::vector<DanSong>* songs = core_.songs();
    if (!built_ || !songs || parts_.title == nullptr) return;
    // The label is made anew instead of given new text, because `makeTitle` works out the squeeze
    // for each title.
    parts_.title->removeFromParent();
    parts_.title = PlayScreenArt::makeTitle((*songs)[static_cast<size_t>(song)].title);
    if (parts_.title) screen_.addChild(parts_.title, PlayZ::Title);
}

// Must run after `parts_` is filled. The bar gets the judgement windows of the core, so its range
// matches the grades being given.
void PlayView::buildErrorBar() {
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    errorBar_ = my::HitErrorBar::create(core_.windows().great(), core_.windows().good(),
                                        core_.windows().bad(), {220.f * scale.width, 12.f * scale.height});
    if (!errorBar_) return;
    // Below the lane and the strip of note names under it, centred on the judgement point.
    const float below = theme.part(ThemePart::SFIELD).size.height * 0.9f * scale.height;
    // Y grows upwards, so subtracting moves the bar down. A field 130 high at scale 0.5 puts it
    // 130 × 0.9 × 0.5 = 58.5 below the judgement point.
    errorBar_->setPosition(parts_.judgePoint.x, parts_.judgePoint.y - below);
    screen_.addChild(errorBar_.get(), PlayZ::ErrorBar);
}

// Independent of `built_`, so the notice can appear before the play's pictures exist.
void PlayView::showOversizeDialog(const std::string& image, std::function<void()> closed) {
    if (engine::RefPtr<OversizeDialog> dialog = OversizeDialog::create(image, std::move(closed)))
        screen_.addChild(dialog, PlayZ::Dialog, PlayTag::OversizeDialog);
}

// Null when there is no lane or the note has no picture at the moment, so callers must check. The
// cast relies on the lane using tags from `PlayTag::Note` upwards for `Note` children alone.
Note* PlayView::noteSprite(int32_t index) const {
    if (!parts_.lane) return nullptr;
    return static_cast<Note*>(parts_.lane->getChildByTag(PlayTag::Note + index));
}

// Harmless for a note without a picture. A plain note's picture only leaves the lane here; its
// pool in `laneNotes_` still holds it for reuse.
void PlayView::removeNoteSprite(int32_t index) {
    if (Note* note = noteSprite(index)) note->removeFromParent();
}

void PlayView::playEffect(const std::string& file) {
    if (!file.empty()) engine::SimpleAudioEngine::getInstance().playEffect(file);
}

// The flight ends at the gauge bar's soul point, so without a gauge bar there is nowhere to fly
// and nothing is launched.
void PlayView::fly(int32_t kind, engine::Vec2 from, engine::Size scale) {
    if (!built_ || !parts_.gaugeBar) return;
    flyingNotes_.launch(screen_, kind, from, scale, parts_.gaugeBar->soulPoint);
}

// The gauge bar is updated even if the theme has no background. `miss` stays set on the background
// until the next call, and `onMissed` reads it back.
void PlayView::updateBackground(bool missFlag, float gauge) {
    if (parts_.gaugeBar) parts_.gaugeBar->setValue(gauge);
    if (!parts_.background) return;
    parts_.background->miss = missFlag;
    // The two flags are independent: with a clear line of 80, a gauge of 85 sets `clear` alone and
    // 100 sets both.
    parts_.background->clear = gauge >= float(core_.gauge.clearLine);
    parts_.background->hot = gauge >= 100.f;
}

// The sound does not wait for the pictures; only the flash needs the built screen.
void PlayView::onDrum(DrumSide side, bool sound) {
    if (sound) {
        const ThemeReader& theme = *ThemeReader::getInstance();
        playEffect(isKatsu(side) ? theme.kaSound : theme.donSound);
    }
    if (built_) laneDrum_.flash(screen_, side);
}

void PlayView::onLaneFlash(DrumSide side, HitTarget target) {
    if (!built_) return;
    laneFlash_.flash(screen_, isKatsu(side) ? ThemePart::SFIELD_BLUE : ThemePart::SFIELD_RED,
                     PlayTag::LaneColourFlash);
    // This second flash has its own tag beside the colour flash of the struck side. A stroke that
    // met none of these targets gets the side's colour alone.
    if (target == HitTarget::Note || target == HitTarget::Balloon)
        laneFlash_.flash(screen_, ThemePart::SFIELD_HIT, PlayTag::LaneHitFlash);
    else if (target == HitTarget::Roll)
        laneFlash_.flash(screen_, ThemePart::SFIELD_YELLOW, PlayTag::LaneHitFlash);
}

// The combo voice comes before the `built_` check so that it sounds without pictures. The note's
// picture is removed at the very end, because the flying note takes its position and scale from
// it.
void PlayView::onJudged(const Judgement& j) {
    refreshDanPanel();
    const ThemeReader& theme = *ThemeReader::getInstance();
    const bool bad = j.grade == Grade::Bad;
    if (core_.settings().taikoSound && j.combo > 0) {
        for (const ComboSE& voice : theme.comboVoices) {
            // The number must match exactly, and the loop stops at the first match, so a combo
            // listed twice sounds once.
            if (voice.value != j.combo) continue;
            engine::AudioEngine::play2d(voice.file, false, core_.settings().comboVolume);
            break;
        }
    }
    if (!built_) return;
    judgeMarks_.show(screen_, j.grade, parts_.judgePoint);
    if (errorBar_) errorBar_->addHit(j.error);
    if (parts_.combo) parts_.combo->setNumber(j.combo);
    runners_.create(screen_, bad);
    // In gogo time or with a full gauge the character keeps its dance or soul pose, and no combo
    // panel appears. The gauge before the hit decides; the change to or from full is posed in
    // `onCondition`.
    if (parts_.playerChar && !core_.gogoOn() && belowFull(j.gaugeBefore)) {
        const float bpm = core_.currentBpm();
        // Only the hit that breaks a combo starts the miss pose; a further bad leaves the running
        // loop alone.
        if (j.combo == 0 && j.prevCombo > 0) {
            PlayerPoses::loop(*parts_.playerChar, PlayerPoses::kMiss, bpm);
        } else if (j.combo >= 10 && j.combo % 10 == 0) {
            // The question is asked when the jump is over, so it reads the combo of that moment
            // and not the one that caused the jump. Combos 10, 20 and 30 jump, 25 does not.
            const PlayCore* core = &core_;
            PlayerPoses::comboJump(*parts_.playerChar, bpm, [core] { return core->combo.count > 0; });
            comboPanel_.show(screen_, j.combo);
        } else if (j.prevCombo == 0 && j.combo > 0) {
            // The first hit after a break leads back from the miss pose.
            PlayerPoses::loop(*parts_.playerChar, PlayerPoses::kNormal, bpm);
        }
    }
    // Any grade but bad clears the miss flag here, which `onMissed` never does.
    updateBackground(bad && !core_.gogoOn() && j.gaugeAfter < 100.f, j.gaugeAfter);
    if (!bad) {
        Actor* upper = explosions_.show(screen_, j.grade, j.big, parts_.judgePoint);
        // Whether a big note was struck doubly is known only later, so its explosion is kept for
        // `onBigResolved`. One still waiting from an earlier big note is released first, as the
        // pointer holds just one.
        if (j.big) {
            HitExplosion::release(pendingBigEffect_.get());
            pendingBigEffect_ = upper;
        }
        if (Actor* symbol = parts_.courseSymbol.get()) {
            // Shows the lit frame; the sequence below goes back to frame 0 after 0.15 s. Stopping
            // the earlier run gives each hit its full time: hits at 0 and 0.10 s keep the symbol
            // lit until 0.25 s. The one sequence is kept and run again, so it must be stopped
            // before it is restarted.
            symbol->gotoAndStop(1, 1, 0.f, true);
            symbol->stopAllActions();
            if (!symbolFlash_)
                symbolFlash_ = engine::Sequence::create(
                    engine::DelayTime::create(0.15f),
                    engine::CallFunc::create([symbol] { symbol->gotoAndStop(0, 0, 0.f, true); }));
            symbol->runAction(symbolFlash_);
        }
    }
    Note* sprite = noteSprite(j.index);
    if (!bad && theme.noteBound[0] == 1 && sprite) {
        // In automatic play the flight starts exactly at the judgement point, otherwise where the
        // note was when struck, which is beside that point for an early or late hit.
        const engine::Vec2 from = core_.settings().autoPlay ? parts_.judgePoint : sprite->getPosition();
        fly(sprite->kind, from, {sprite->getScaleX(), sprite->getScaleY()});
    }
    removeNoteSprite(j.index);
}

void PlayView::onMissed(const Miss& miss) {
    refreshDanPanel();
    if (!built_) return;
    runners_.create(screen_, true);
    if (parts_.combo) parts_.combo->setNumber(0);
    const bool missFlag = !core_.gogoOn() && miss.gaugeAfter < 100.f;
    // A miss can set the flag but not clear it: one during gogo time leaves an earlier miss
    // showing.
    updateBackground(missFlag || (parts_.background && parts_.background->miss), miss.gaugeAfter);
    Actor* player = parts_.playerChar.get();
    // A character already in the miss pose is left alone, so a row of missed notes does not
    // restart its loop each time.
    if (player && player->getStartIndex() != PlayerPoses::kMiss && !core_.gogoOn() &&
        belowFull(miss.gaugeAfter))
        PlayerPoses::loop(*player, PlayerPoses::kMiss, core_.currentBpm());
}

// Acts on the explosion `onJudged` left waiting, not on the index. Needs no `built_` check, since
// nothing is left waiting before the screen is built.
void PlayView::onBigResolved(int32_t, bool doubled, int32_t) {
    if (doubled)
        HitExplosion::enlarge(pendingBigEffect_.get());
    else
        HitExplosion::release(pendingBigEffect_.get());
    pendingBigEffect_ = nullptr;
}

void PlayView::onRollHit(int32_t index, const NoteYellow& roll, DrumSide side, int32_t count) {
    refreshDanPanel();
    if (!built_) return;
    if (Note* sprite = noteSprite(index)) {
        const engine::Color3B c = sprite->getNoteColor();
        // Each hit reddens the roll by taking 24 from green and blue. From 255 that gives 231, 207
        // and so on, reaching 0 at the eleventh hit. The limit is applied before the cast, as −9
        // would wrap round to 247.
        sprite->setNoteColor(
            {255, static_cast<uint8_t>(std::max(0, c.g - 24)), static_cast<uint8_t>(std::max(0, c.b - 24))});
    }
    // The flying note takes its colour from the struck side and its size from the roll, so a rim
    // stroke on a big roll sends a big katsu.
    const bool big = NoteKind::isBig(roll.kind);
    const int32_t kind = isKatsu(side) ? (big ? NoteKind::BigKatsu : NoteKind::Katsu)
                                       : (big ? NoteKind::BigDon : NoteKind::Don);
    fly(kind, parts_.judgePoint, parts_.noteScale);
    RollPanel::show(screen_, count);
}

void PlayView::onRollEnd(int32_t) {
    if (built_) RollPanel::finish(screen_);
}

void PlayView::onBalloonStart(int32_t, const NoteBalloon& balloon) {
    if (!built_) return;
    // The returned character is kept for `onBalloonHit` to shake, until a burst or the balloon's
    // end drops it.
    balloonChar_ = BalloonPanel::start(screen_, balloon.kind == NoteKind::Potato, parts_.playerChar.get());
}

void PlayView::onBalloonHit(int32_t, const NoteBalloon& balloon, int32_t remaining) {
    refreshDanPanel();
    if (!built_) return;
    BalloonPanel::showCount(screen_, balloon.kind == NoteKind::Potato, remaining);
    BalloonPanel::shake(balloonChar_.get());
}

// The burst sounds even without pictures. The character is handed to the panel before
// `balloonChar_` is cleared.
void PlayView::onBurst(int32_t index, const NoteBalloon& balloon, int32_t points) {
    refreshDanPanel();
    if (core_.settings().taikoSound) playEffect(ThemeReader::getInstance()->balloonSound);
    if (!built_) return;
    removeNoteSprite(index);
    fly(NoteKind::BigDon, parts_.judgePoint, parts_.noteScale);
    BalloonPanel::burst(screen_, balloonChar_.get(), balloon.kind == NoteKind::Potato, points,
                        parts_.playerChar.get());
    balloonChar_ = nullptr;
}

void PlayView::onBalloonEnd() {
    if (built_) BalloonPanel::end(screen_, parts_.playerChar.get());
    balloonChar_ = nullptr;
}

void PlayView::onScoreGain(int32_t points) {
    refreshDanPanel();
    if (parts_.score) parts_.score->showGain(points);
}

// `parts_.score` is null until the screen is built, so this check also covers an early call.
void PlayView::onScoreTotal(int32_t oldTotal, int32_t newTotal) {
    if (parts_.score) parts_.score->showTotal(oldTotal, newTotal);
}

void PlayView::onGogo(bool on) {
    if (!built_) return;
    // Taken from the gauge as it stands, so leaving gogo time returns to the soul or the normal
    // pose, never to a miss pose from before.
    const bool full = !belowFull(core_.gauge.value);
    if (on)
        GogoEffect::start(screen_, parts_.judgePoint);
    else
        GogoEffect::end(screen_);
    if (!parts_.playerChar) return;
    if (on)
        PlayerPoses::gogo(*parts_.playerChar, full ? PlayerPoses::kSoulGogo : PlayerPoses::kGogo,
                          core_.currentBpm());
    else
        PlayerPoses::loop(*parts_.playerChar, full ? PlayerPoses::kSoul : PlayerPoses::kNormal,
                          core_.currentBpm());
}

void PlayView::onCondition(int dancers, bool soulMax, bool fullChanged, bool full) {
    if (parts_.dancers) {
        parts_.dancers->setDancerNumber(dancers);
        parts_.dancers->enableSoulMax(soulMax);
    }
    // The pose restarts only when the gauge reaches or leaves full; otherwise every report would
    // start the loop from its first cell.
    if (!fullChanged || !parts_.playerChar) return;
    if (core_.gogoOn())
        PlayerPoses::gogo(*parts_.playerChar, full ? PlayerPoses::kSoulGogo : PlayerPoses::kGogo,
                          core_.currentBpm());
    else
        PlayerPoses::loop(*parts_.playerChar, full ? PlayerPoses::kSoul : PlayerPoses::kNormal,
                          core_.currentBpm());
}

// Makes the picture on the first report of a note and only moves it on later ones.
void PlayView::onNoteShown(int32_t index, const NoteBase& note, double offset, double length, int frame) {
    if (!parts_.lane) return;
    Note* sprite = noteSprite(index);
    if (!sprite) {
        const engine::Size scale = ThemeReader::getInstance()->getScale();
        const bool barline = note.kind == NoteKind::Barline;
        // The length is divided by the scale that is applied to the sprite afterwards: 300 at
        // scale 1.5 is made 200 long and drawn 300 long.
        auto make = [&] {
            return Note::create(note.kind, static_cast<float>(length) / parts_.noteScale.width, note.gap,
                                parts_.noteScale.height, core_.settings().doron);
        };
        // Plain notes and bar lines look alike but for a close note's caption; longer ones differ.
        const bool plain = NoteKind::isHitNote(note.kind) || barline;
        engine::RefPtr<Note> made;
        if (plain) {
            // One pool per look: twice the kind, plus 1 for a close note. Kind 1 at gap 1.0 uses
            // pool 2, at gap 0.5 pool 3. `make` runs only when the pool needs a new picture.
            auto* kept = laneNotes_[note.kind * 2 + (note.gap < 0.5001f ? 1 : 0)].acquire(
                [&](engine::NodePool<Note>::Item& item) { item.node = make(); });
            if (kept) made = kept->node;
        } else {
            made = make();
        }
        if (!made) return;
        // Set for reused pictures too. Bar lines follow the theme's scale, notes their own.
        if (barline)
            made->setScale(scale.width, scale.height);
        else
            made->setScale(parts_.noteScale.width, parts_.noteScale.height);
        parts_.lane->addChild(made, barline ? LaneZ::Barline : LaneZ::Note, PlayTag::Note + index);
        // Among notes of one drawing order an earlier note is drawn over a later one.
        made->setOrderOfArrival(static_cast<uint64_t>(100000 - index));
        sprite = made.get();
    }
    // The offset is measured from the judgement point: with that at 400, an offset of 120 draws
    // the note at 520.
    sprite->setPosition(parts_.judgePoint.x + static_cast<float>(offset), parts_.judgePoint.y);
    sprite->setAnimation(frame);
}

void PlayView::onNoteRetired(int32_t index) {
    removeNoteSprite(index);
}

void PlayView::onBranchDecided(const BranchDecision& decision) {
    // The pictures from the branch start on are the old branch's notes.
    if (decision.changed()) removeNotePictures(decision.from);
}

void PlayView::removeNotePictures(int32_t from) {
    if (!parts_.lane) return;
    // Collected first and removed afterwards, because removing a child changes the list being
    // walked.
    std::vector<engine::Node*> stale;
    for (const auto& child : parts_.lane->getChildren())
        if (child->getTag() >= PlayTag::Note + from) stale.push_back(child.get());
    for (engine::Node* sprite : stale) sprite->removeFromParent();
}

void PlayView::onAutoPlay(bool on) {
    // Automatic play drums by itself; the screen's drum stops taking touches meanwhile.
    if (parts_.taiko) parts_.taiko->ignoreTouches = on;
}

void PlayView::onRunStart() {
    if (!built_) return;
    // Records are played again from the run's start: their pictures are made anew as they come.
    removeNotePictures(0);
    // The gauge is read from the core, which must therefore already hold the new run's value.
    if (parts_.combo) parts_.combo->setNumber(0);
    updateBackground(false, core_.gauge.value);
}

void PlayView::onBranchInForce(Branch branch, Branch before) {
    const ThemeReader& theme = *ThemeReader::getInstance();
    // Relies on `Branch` values rising from the lowest branch to the highest.
    if (core_.settings().taikoSound)
        playEffect(branch > before ? theme.branchUpSound : theme.branchDownSound);
    if (branchDisplay_) branchDisplay_->show(branch, true);
}
