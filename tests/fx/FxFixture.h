#pragma once
// A fresh director over a 1280 x 720 headless back end, a cleared theme of resolution 1280 x 720
// and a temporary folder for the small pictures the tests write.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/GraphicsDevice.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "support/DirectorFixture.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace fx_test {

class FxFixture : public test::DirectorFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes `image` as PNG file `name` in the temporary folder; returns its full path.
    std::string writePng(const std::string& name, const engine::Image& image);
    /// Full path of `name` in the temporary folder.
    std::string path(const std::string& name) const { return folder_.file(name); }

    test::TempDir folder_;
};

using test::solidImage;
/// `columns` x `rows` cells of `cellW` x `cellH` pixels, cell k (row by row) filled with grey k.
engine::Image cellSheet(int columns, int rows, int cellW, int cellH);

}  // namespace fx_test
