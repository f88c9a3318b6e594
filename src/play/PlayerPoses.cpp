/*
 * Picks which cells of the character's picture play and for how long, with the cell times of both
 * loops taken from one tempo step. A jump holds its cell for half a second and hands back to the
 * normal loop only if its callback agrees at that moment.
 */
#include "play/PlayerPoses.h"

#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "theme/ThemeReader.h"

namespace {

float beatStep(float bpm) {
    // Half a beat per cell: 120 bpm gives 30 / 120 = 0.25 s. A tempo of zero or below takes 0.2 s
    // instead of dividing by it.
    return bpm > 0.f ? 30.f / bpm : 0.2f;
}

}  // namespace

void PlayerPoses::loop(Actor& actor, int base, float bpm) {
    actor.gotoAndPlay(base, base + 1, beatStep(bpm), true);
}

void PlayerPoses::gogo(Actor& actor, int base, float bpm) {
    const float step = beatStep(bpm);
    // Two long and four short steps make 2 * 1.6 + 4 * 0.2 = 4 half beats, so one round of the
    // dance lasts two beats.
    const float longStep = step * 0.8f * 2.f;
    const float shortStep = step * 0.1f * 2.f;
    const std::vector<AnimeSequence> dance = {{base, longStep},      {base + 1, shortStep},
                                              {base + 2, shortStep}, {base + 3, longStep},
                                              {base + 2, shortStep}, {base + 1, shortStep}};
    actor.gotoAndPlay(dance, 0, true);
}

void PlayerPoses::comboJump(Actor& actor, float bpm, std::function<bool()> stillInCombo) {
    const float height = 20.f * ThemeReader::getInstance()->getScale().height;
    actor.gotoAndStop(2, 2, 0.f, true);
    Actor* target = &actor;
    actor.runAction(engine::Sequence::create(engine::JumpBy::create(0.5f, {0.f, 0.f}, height, 1),
                                             engine::CallFunc::create([target, bpm, stillInCombo] {
                                                 // Asked on landing, not at take-off, so a combo lost
                                                 // in the air leaves the pose alone.
                                                 if (stillInCombo && stillInCombo())
                                                     PlayerPoses::loop(*target, kNormal, bpm);
                                             })));
}
