/*
 * Parses the theme once per suite into static members that the tests share, decodes pictures
 * through one headless back end, and releases both when the suite ends.
 */
#include "BuiltInTheme.h"

#include <cstdint>

#include "engine/FileUtils.h"

ThemeReader* BuiltInThemeTest::theme = nullptr;
std::vector<ThemeProblem> BuiltInThemeTest::problems;
bool BuiltInThemeTest::parsed = false;
std::unique_ptr<engine::HeadlessBackend> BuiltInThemeTest::backend_;

void BuiltInThemeTest::SetUpTestSuite() {
    backend_ = engine::createHeadlessBackend({1280, 720});
    theme = ThemeReader::getInstance();
    theme->setProblemLog(&problems);
    // A chart folder without a theme: the reader falls back to the application's own files.
    theme->checkDirectory("/nonexistent-chart-folder");
    // Detaches the log once parsing is done, so later use of the reader adds nothing to problems.
    theme->setProblemLog(nullptr);
    parsed = theme->resolution.width > 0;
}

void BuiltInThemeTest::TearDownTestSuite() {
    ThemeReader::destroyInstance();
    theme = nullptr;
    problems.clear();
    backend_.reset();
}

bool BuiltInThemeTest::decode(const std::string& path, engine::Image& out) {
    auto bytes = engine::FileUtils::getInstance().getDataFromFile(path);
    // An unreadable file or absent back end returns false with out untouched.
    if (!bytes || !backend_) return false;
    return backend_->decodeImage(std::vector<uint8_t>(bytes->begin(), bytes->end()), out);
}
