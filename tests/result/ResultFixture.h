#pragma once
// A headless director with the built-in theme read and the last play's totals in GameData, for
// the result screen's tests.

#include <gtest/gtest.h>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "chart/TjaReader.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "settings/Config.h"
#include "support/DirectorFixture.h"
#include "support/ScopedEnvironment.h"
#include "theme/ThemeReader.h"

namespace result_test {

class ResultFixture : public test::DirectorFixture {
  protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        if (HasFatalFailure()) return;
        director().setDrawingEnabled(false);
        // Japanese texts whatever the desktop says.
        env_.set("LC_ALL", "ja_JP.UTF-8");
        ASSERT_TRUE(ThemeReader::getInstance()->parse("/nonexistent/default.csv"));
        TjaReader::getInstance()->title = "Song";
        TjaReader::getInstance()->course.kind = CourseKind::Oni;
        GameData* data = GameData::getInstance();
        data->greatCount = 98;
        data->goodCount = 2;
        data->badCount = 0;
        data->score = 123450;
        data->rollCount = 7;
        data->maxCombo = 100;
        data->gauge = 100.f;
        data->crown = 4;
        data->newRecord = true;
    }
    void TearDown() override {
        DirectorFixture::TearDown();
        engine::TextureCache::getInstance().removeAllTextures();
        ThemeReader::destroyInstance();
        TjaReader::destroyInstance();
        GameData::destroyInstance();
        Config::destroyInstance();
        LocalizedString::destroyInstance();
    }

    /// A fresh director on the same back end, for the next case of a table.
    void restart() {
        director().reset();
        director().setBackend(backend_);
        director().setDrawingEnabled(false);
    }

    test::ScopedEnvironment env_;
};

}  // namespace result_test
