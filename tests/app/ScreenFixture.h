#pragma once
// A headless director without drawing over an empty chart folder of its own, with no remote
// configuration: the base of the tests that run the game's screens one after another.

#include <gtest/gtest.h>

#include <ctime>

#include "app/GameData.h"
#include "chart/TjaReader.h"
#include "engine/TextureCache.h"
#include "settings/Config.h"
#include "support/DirectorFixture.h"
#include "support/TempDir.h"
#include "theme/ThemeReader.h"

namespace app_test {

class ScreenFixture : public test::DirectorFixture {
  protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        if (HasFatalFailure()) return;
        director().setDrawingEnabled(false);
        ASSERT_FALSE(folder_.path().empty());
        Config::getInstance()->tk_searchpath = folder_.path();
        // A remote configuration received just now is still valid: the start screen asks for none.
        Config::getInstance()->tk_receive_time = static_cast<int32_t>(std::time(nullptr));
    }
    void TearDown() override {
        DirectorFixture::TearDown();
        engine::TextureCache::getInstance().removeAllTextures();
        GameData::destroyInstance();
        ThemeReader::destroyInstance();
        TjaReader::destroyInstance();
        Config::destroyInstance();
    }

    /// A fresh director on the same back end, for the next case of a table.
    void restart() {
        director().reset();
        director().setBackend(backend_);
        director().setDrawingEnabled(false);
    }

    test::TempDir folder_;
};

}  // namespace app_test
