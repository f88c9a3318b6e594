#pragma once
// Temporary chart and application folders that theme tests write their small fixture themes into,
// and a freshly cleared reader whose built-in theme is looked up in the latter.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "theme/ThemeReader.h"

namespace engine {
// Readable values in failure messages.
void PrintTo(const Vec2& v, std::ostream* os);
void PrintTo(const Size& s, std::ostream* os);
void PrintTo(const Rect& r, std::ostream* os);
void PrintTo(const Color4B& c, std::ostream* os);
}  // namespace engine

class ThemeTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes `text` as the master "theme/default/default.csv" below the chart folder `charts`.
    std::string writeMaster(const std::string& text);
    /// The theme folder of the chart folder: "<charts>/theme/default/".
    std::string themeDir() const;

    test::TempDir charts;
    test::TempDir resources;  // stands in for the application's own files
    ThemeReader* theme = nullptr;

  private:
    std::vector<std::string> savedSearchPaths_;
};
