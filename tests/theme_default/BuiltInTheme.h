#pragma once
// The built-in theme as the game reads it: parsed once through the real reader, with a headless
// back end for decoding pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GraphicsDevice.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "theme/ThemeReader.h"

class BuiltInThemeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    /// Reads and decodes a picture named like a part's `file` (through the search paths).
    static bool decode(const std::string& path, engine::Image& out);

    static ThemeReader* theme;
    static std::vector<ThemeProblem> problems;
    static bool parsed;

  private:
    static std::unique_ptr<engine::HeadlessBackend> backend_;
};
