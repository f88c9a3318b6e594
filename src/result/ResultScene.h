#pragma once
// The result screen: the last play's outcome from GameData drawn with the theme's result parts,
// the final gauge filling up, two share buttons, the play's timing with a button that sets the
// song's own offset from it (also Tab, F1 or pad Start), and the way back to song select on a
// touch, the back key or Backspace, Enter or Space, or a drum key or pad button, as song select
// takes them.

#include <cstdint>
#include <string>

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "result/ResultTiming.h"

class ResultScene : public engine::Layer {
  public:
    /// Tags of the layout's children, for finding them again.
    enum Tag : int {
        kBackgroundTag = 1,
        kTitleTag,
        kNewRecordTag,
        kFullComboTag,
        kBoardTag,
        kEmblemTag,
        kMessageTag,
        kScoreTag,
        kMaxComboTag,
        kGreatTag,
        kGoodTag,
        kBadTag,
        kRollTag,
        kRateTag,
        kGaugeTag,
        kShareMenuTag,
        kDanBoardTag,
        kTimingTag,
        kOffsetDialogTag,
        kNotSavedTag,
        kWatchTag,
        kWatchDialogTag,
    };

    /// A new scene holding a new result screen; empty, reported on stderr, when it cannot be made.
    static engine::RefPtr<engine::Scene> createScene();
    /// The layer, its update scheduled; the layout is built on its second visible frame.
    static engine::RefPtr<ResultScene> create();
    bool init() override;

    /// Builds the layout from GameData and the theme; called once by the update.
    void initScreen();
    /// Replaces the touch listener (a touch end leaves) and builds the share buttons.
    void setTouchEnabled(bool enabled);
    /// The "share" text filled with title, full-combo text, score, hit rate and max combo.
    std::string getShareString() const;
    void twitterCallback();
    void lineCallback();
    /// Watches the last play again ("Watch", W, pad up); a chart changed since says so instead.
    void watchCallback();

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    bool leaving = false;
    int32_t frameCount = 0;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;

  protected:
    ResultScene() = default;

  private:
    /// Starts the change back to song select; does nothing once leaving.
    void leave();
    void onKeyPressed(engine::KeyCode key);
    void onKeyReleased(engine::KeyCode key);
    void addCounts();
    void addMessage();
    /// The notice that the new best could not be saved, with the reason; nothing when it was.
    void addNotSaved();
    void addTitle();
    /// A dan course's board in place of the single course's.
    void addDanBoard();
    void addTiming();
    /// Asks whether to set the song's own offset from this play's median error.
    void askSongOffset();
    void applySongOffset();
    /// The "watch" button in the upper right corner, while the last play has a replay.
    void addWatchButton();
    /// Whether a touch at world point `at` is on the watch button (it does not leave the screen).
    bool onWatchButton(engine::Vec2 at) const;
    void showWatchRefusal(const std::string& text);

    engine::RefPtr<engine::MenuItem> watchItem_;

    engine::RefPtr<ResultTiming> timing_;
    /// Seconds: the song's own offset the timing panel offers.
    double newSongOffset_ = 0.0;
};
