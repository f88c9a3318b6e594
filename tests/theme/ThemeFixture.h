#pragma once
// A temporary folder that theme tests write their small fixture themes into, and a freshly
// cleared reader whose built-in theme is looked up in a folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "theme/ThemeReader.h"

namespace engine {
// Readable values in failure messages.
void PrintTo(const Vec2& v, std::ostream* os);
void PrintTo(const Size& s, std::ostream* os);
void PrintTo(const Rect& r, std::ostream* os);
void PrintTo(const Color4B& c, std::ostream* os);
}  // namespace engine

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder's full path, without a trailing "/".
    std::string root() const { return root_.string(); }
    /// Full path of `name` inside the folder.
    std::string path(const std::string& name) const;
    /// Writes `bytes` to `name` (parent folders created) and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const;

  private:
    std::filesystem::path root_;
};

class ThemeTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes `text` as the master "theme/default/default.csv" below the chart folder `charts`.
    std::string writeMaster(const std::string& text);
    /// The theme folder of the chart folder: "<charts>/theme/default/".
    std::string themeDir() const;

    TempFolder charts;
    TempFolder resources;  // stands in for the application's own files
    ThemeReader* theme = nullptr;

  private:
    std::vector<std::string> savedSearchPaths_;
};
