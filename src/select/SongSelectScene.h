#pragma once
// The song select screen: the theme's background with its top and bottom bands over the lists,
// the genre, song and course lists (`SongSelectLayer`), three square buttons in the lower right
// corner (settings, help, recommendations) and a magnifier that opens the search, the texts shown when the
// chart folder holds no genre, and, at most once a day, the new-version dialog when the remote
// configuration says this build is too old. The back key with nothing open asks whether to quit the game.

#include <chrono>

#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "select/SongSelectLayer.h"

class SongSelectScene : public engine::Layer {
  public:
    static constexpr int kListLayerTag = 1;
    static constexpr int kNewVersionDialogTag = 2;
    static constexpr int kQuitDialogTag = 3;
    /// The menu of the three buttons in the lower right corner.
    static constexpr int kButtonMenuTag = 4;
    /// The notice that the library walk gave up after its most folders.
    static constexpr int kFolderLimitTag = 5;
    /// The notice that the library is still being read.
    static constexpr int kReadingTag = 6;
    /// Time spent reading the library in each frame while it is still read.
    static constexpr std::chrono::milliseconds kReadingSlice{12};
    /// The version number of this build, against tk_error_version.
    static constexpr int kBuildVersion = 22;
    /// The new-version dialog shows again after this long (seconds).
    static constexpr int kNewVersionNoticeSeconds = 24 * 3600;

    /// A new scene holding only this layer; empty, reported on stderr, when it cannot be made.
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<SongSelectScene> create();
    bool init() override;

    /// The background and, with an empty library, the four lines telling where to put charts.
    void initBackground();

    void settingCallback(engine::Ref* sender);
    void helpCallback(engine::Ref* sender);
    /// Recommendations are advertising, which this game does not show: the star marks the
    /// highlighted song as a favourite instead.
    void recommendCallback(engine::Ref* sender);
    /// The magnifier beside them: opens the search (or gives its field the keys again).
    void searchCallback(engine::Ref* sender);
    /// Advertising icons: none on the desktop.
    void showIcon() {}
    void hideIcon() {}

    void onEnter() override;
    void onExit() override;

    bool updateRequired = false;

  protected:
    SongSelectScene() = default;

  private:
    /// Reads on while the library is read, then shows song select again on the whole library.
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void showQuitDialog();
    /// The store page ("update") or "later"; the back key means later.
    void showNewVersionDialog();

    engine::RefPtr<engine::EventListenerKeyboard> keyboardListener_;
    engine::RefPtr<SongSelectLayer> lists_;
};
