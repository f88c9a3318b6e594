#pragma once
// A sprite that plays frame animations from a sheet of columns x rows equal cells. Idle (hidden,
// no update) until `gotoAndPlay` or `gotoAndStop`; a stopped actor keeps showing its last cell.

#include <string>
#include <vector>

#include "engine/Sprite.h"

/// One step of an animation: `cell` counted row by row from the top left, shown `duration` seconds.
struct AnimeSequence {
    int cell = 0;
    float duration = 0.f;
};

class Actor : public engine::Sprite {
  public:
    /// An actor of picture `path` cut into `columns` x `rows` cells (values below 1 count as 1);
    /// empty for an empty path or a picture that does not load.
    static engine::RefPtr<Actor> create(const std::string& path, int columns, int rows);
    bool initWithFile(const std::string& path, int columns, int rows);

    /// Loops cells first..last (empty when last < first), each `duration` seconds. With
    /// `immediate` the first cell shows at once, otherwise after one duration.
    void gotoAndPlay(int first, int last, float duration, bool immediate);
    /// Plays cells first..last once (downward when last < first) and stops on the last one.
    void gotoAndStop(int first, int last, float duration, bool immediate);
    /// The same with given steps, each cell moved by `offset`; the first step's duration stands
    /// in for the duration.
    void gotoAndPlay(const std::vector<AnimeSequence>& sequence, int offset, bool immediate);
    void gotoAndStop(const std::vector<AnimeSequence>& sequence, int offset, bool immediate);
    /// Stops the update and forgets the time into the current step.
    void stopAnimaiton();
    /// Stops the update but keeps the time into the current step.
    void pauseAnimaiton();
    /// Restarts the update after a stop or pause.
    void resumeAnimaiton();
    /// Cell of the first step, −1 when the sequence is empty.
    int getStartIndex() const;

    /// Scales are asked for in display terms: a texture reduced on loading is scaled back up.
    void setScale(float scale) override { setScale(scale, scale); }
    void setScale(float x, float y) override;
    void setScaleX(float x) { setScale(x, scaleY_ / textureScaleInverse.height); }
    void setScaleY(float y) { setScale(scaleX_ / textureScaleInverse.width, y); }

    void update(float dt) override;

    int sequenceIndex = 0;
    float frameDuration = 0.f;
    float elapsed = 0.f;
    bool looping = false;
    bool playing = false;
    /// When set, the actor removes itself from its parent once a non-looping run has ended.
    bool removeWhenDone = false;
    int columns = 1;
    int rows = 1;
    engine::Size textureScaleInverse{1.f, 1.f};
    /// Content size right after loading: the whole sheet, in points.
    engine::Size sheetSize;
    std::vector<AnimeSequence> sequence;

  protected:
    Actor() = default;

  private:
    /// Runs `sequence` from its first step.
    void start(float duration, bool loop, bool immediate);
    void startShifted(const std::vector<AnimeSequence>& steps, int offset, bool loop, bool immediate);
    void showStep(const AnimeSequence& step);
};
