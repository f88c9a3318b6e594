#pragma once
// The settings screen pushed over a plain screen in a headless director, with a small library,
// a settings file and a host in a temporary folder, and the desktop language under control.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "settings/SettingsLayer.h"
#include "settings/SettingsScene.h"
#include "support/DirectorFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace settings_test {

class SettingsFixture : public test::DirectorFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs a plain screen and pushes a new settings screen over it (entered after one frame).
    SettingsScene* open();
    SettingsLayer* page() const { return screen_->getSettingsLayer(); }
    /// The text of `label`, or a note that there is none.
    static std::string textOf(const engine::Label* label);
    /// Key down and up, a frame each.
    void tap(engine::KeyCode key);
    /// A chart folder below the temporary folder with the charts `titles` in genre "pop".
    std::string makeLibrary(const std::string& name, const std::vector<std::string>& titles);

    test::TempDir folder_;
    std::filesystem::path root_;
    test::ScopedEnvironment env_;
    std::string internalStorage_;
    std::string externalStorage_;
    engine::RefPtr<engine::Scene> below_;
    SettingsScene* screen_ = nullptr;

  private:
    std::vector<std::string> oldPaths_;
};

}  // namespace settings_test
