#pragma once
// The strip across the top of a practice play: the whole course as a bar of its measures (go-go
// measures orange), the loop's passage marked A to B, the measure being played and the play's
// position, a line of what is set (measure, loop, speed, automatic play) and a line of the keys.
// A click on the bar asks for the measure under the pointer; the buttons at the right end of the
// lines mark and clear the loop, change the speed and switch automatic play, as their keys do.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/EventListenerTouch.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "play/MeasureMap.h"
#include "play/PracticeKeys.h"

namespace my {

class PracticeStrip : public engine::Node {
  public:
    using Measure = ::Measure;
    /// What the strip shows besides the measures; measures are counted from 0.
    struct State {
        int current = 0;
        double clockMs = 0.0;
        std::optional<int> loopStart;
        std::optional<int> loopEnd;
        double speed = 1.0;
        bool autoPlay = false;
        bool operator==(const State&) const = default;
    };
    /// Runs with the measure a click on the bar points at.
    using Picked = std::function<void(int measure)>;
    /// Runs with the action of a button clicked.
    using Acted = std::function<void(PracticeAction action)>;
    /// The buttons' actions, left to right.
    static constexpr PracticeAction kButtons[] = {PracticeAction::LoopStart, PracticeAction::LoopEnd,
                                                  PracticeAction::ClearLoop, PracticeAction::Slower,
                                                  PracticeAction::Faster,    PracticeAction::ToggleAutoPlay};

    /// A strip `width` design units wide (its bottom-left at its position) over `measures`; without
    /// `acted` it has no buttons.
    static engine::RefPtr<PracticeStrip> create(float width, std::vector<Measure> measures,
                                                Picked picked = {}, Acted acted = {});
    /// The button of `kButtons[index]`, or null.
    engine::MenuItem* button(size_t index) const {
        return index < buttons_.size() ? buttons_[index].get() : nullptr;
    }

    void show(const State& state);
    /// The song's title at the right end of the status line, since the strip covers the screen's own.
    void setTitle(const std::string& title);
    engine::Label* titleLabel() const { return title_.get(); }
    engine::Label* statusLabel() const { return status_.get(); }
    const State& state() const { return state_; }
    /// Height of the strip in design units.
    static constexpr float kHeight = 86.f;

    /// Where chart time `ms` stands on the bar, from the strip's left edge.
    float xOf(double ms) const;
    /// The measure under x (strip space), the nearest one beside the course's ends; none without
    /// measures.
    std::optional<int> measureAt(float x) const;
    /// The text of the status line.
    std::string statusText() const;

    void onEnter() override;
    void onExit() override;

  protected:
    PracticeStrip() = default;

  private:
    bool initWithMeasures(float width, std::vector<Measure> measures, Picked picked, Acted acted);
    void makeButtons();
    void drawMeasures();
    void drawState();
    /// Squeezes the title into the room the status line leaves it.
    void fitTitle();

    std::vector<Measure> measures_;
    Picked picked_;
    Acted acted_;
    std::vector<engine::RefPtr<engine::MenuItem>> buttons_;
    State state_;
    bool textShown_ = false;
    double startMs_ = 0.0;
    double endMs_ = 0.0;
    float barLeft_ = 0.f;
    float barWidth_ = 0.f;
    engine::RefPtr<engine::DrawNode> bar_;
    engine::RefPtr<engine::DrawNode> marks_;
    engine::RefPtr<engine::Label> status_;
    engine::RefPtr<engine::Label> help_;
    engine::RefPtr<engine::Label> title_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touches_;
};

}  // namespace my
