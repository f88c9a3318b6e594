#pragma once
// The play screen: a layer in its own scene that plays lane N of the chart reader (or, with
// tk_branch, the branches the play earns) against the song's music. The rules live in PlayCore (under the
// names the screen uses); this layer feeds them the engine's frames, input and audio, builds the screen on
// its second visible frame and leaves to the results or song select. Pictures and sounds of the reports come
// from the observers added to it (the screen's view); with none the play runs exactly the same.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "play/PauseControls.h"
#include "play/PlayCore.h"
#include "play/PlayView.h"
#include "play/ReplayFeed.h"
#include "play/ReplayRecorder.h"

class GameScene : public engine::Layer, public PlayCore, private PlayObserver {
  public:
    /// A new scene holding one GameScene.
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<GameScene> create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    /// The frame update, every frame while the screen runs.
    void update(float dt) override;

    /// Builds the screen from the theme; false when a picture is over the device's texture size
    /// (`oversizeImage` then names it). Called on the second visible frame.
    bool initScreen();
    /// Closes the oversize dialog: leaves as the back key does.
    void closeOversizeDialog() { backKey(); }

    /// tk_scoreoffset + the selected song's own offset, in seconds.
    static float getScoreOffset();
    /// Header volume × setting ÷ 10000 (1.0 = full); taken once when the play starts.
    static float getMusicVolume();
    static float getSeVolume();
    static float getComboVolume();
    bool isPlay() const override;
    bool isFullComboPlay() const override;
    /// Copies the totals of the play into GameData (before `checkHiScore`).
    void copyResults();
    /// Settles the crown and the stored best of the played course; writes the hi-score file when
    /// it improved and `saveHiScores` is on, and puts why it could not into GameData.
    void checkHiScore();

    /// The replay this play plays back (GameData's `watching` when the screen was made); none
    /// when the player plays.
    const Replay* watched() const { return watched_.get(); }
    /// What records the player's play; none in automatic play and while a replay is watched.
    const ReplayRecorder* recorder() const { return recorder_.get(); }
    /// Off: the hi-score file is never written (everything else of `checkHiScore` runs).
    bool saveHiScores = true;
    /// Off: the play's replay is kept as the last one but not written to the replays folder.
    bool saveReplays = true;
    /// Set once the play handed over to the result screen.
    bool handedOver = false;
    int32_t musicId = -1;
    int32_t fullComboVoiceId = -1;
    std::string oversizeImage;
    /// The pause menu, count-in and practice strip of the play.
    PauseControls* pauseControls() const { return pauseControls_.get(); }

  protected:
    GameScene();
    bool buildScreen() override { return initScreen(); }
    void startMusic() override;
    void playFullComboVoice(bool keep) override;
    std::optional<double> heardMusicSeconds() const override;
    double outputLatency() const override;
    void leave(Exit exit) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playMusicFrom(double seconds) override;
    void stopMusic() override;
    void setMusicSpeed(double speed) override;

  private:
    void onTempo(float bpm) override;
    void onSongStart(int32_t song) override;
    void onRunStart() override;
    /// The music of the song being played.
    const std::string& currentWave() const;
    void onJudged(const Judgement& judgement) override;
    void onKeyPressed(engine::KeyCode key, double instantMs);
    void onKeyReleased(engine::KeyCode key);
    bool isSceneVisible() const;
    /// Once the play is left and hidden by the wipe, the dancers' cached pictures may go.
    void releaseDancerCache();
    std::string findOversizeImage() const;
    void restoreAudio(bool homeEvent);
    /// A music just started takes the play's speed.
    void keepMusicSpeed();

    engine::RefPtr<engine::EventListenerCustom> backgroundListener_;
    engine::RefPtr<engine::EventListenerCustom> foregroundListener_;
    engine::RefPtr<engine::EventListenerCustom> homeListener_;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
    std::set<engine::KeyCode> heldKeys_;
    /// ms, every judged note's, for the result.
    std::vector<double> hitErrors_;
    /// tk_sound_engine when the play was made: the music on the id-based player, else the simple one.
    bool idPlayer_;
    /// Wall clock of the last frame update (ms).
    std::optional<double> lastUpdateMs_;
    /// The pictures and sounds of the play.
    std::unique_ptr<PlayView> view_;
    engine::RefPtr<engine::EventListenerCustom> focusListener_;
    std::unique_ptr<PauseControls> pauseControls_;
    std::shared_ptr<const Replay> watched_;
    std::unique_ptr<ReplayFeed> feed_;
    std::unique_ptr<ReplayRecorder> recorder_;
    /// Keeps the recorded play as the last one and writes it to the replays folder.
    void keepReplay();
    /// Tells at the top of the screen that a replay plays.
    void addReplayMark();
};
