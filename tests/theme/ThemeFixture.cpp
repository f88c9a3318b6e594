#include "ThemeFixture.h"

#include <cstdlib>
#include <fstream>

#include "engine/FileUtils.h"

namespace fs = std::filesystem;

namespace engine {
void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
void PrintTo(const Size& s, std::ostream* os) {
    *os << "(" << s.width << " x " << s.height << ")";
}
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << " x " << r.size.height << ")";
}
void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "theme-test-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string TempFolder::path(const std::string& name) const {
    return (root_ / name).string();
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
    fs::path file = root_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

void ThemeTest::SetUp() {
    auto& files = engine::FileUtils::getInstance();
    savedSearchPaths_ = files.getSearchPaths();
    files.setSearchPaths({resources.root()});
    theme = ThemeReader::getInstance();
    theme->clear();
}

void ThemeTest::TearDown() {
    theme->setProblemLog(nullptr);
    ThemeReader::destroyInstance();
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
}

std::string ThemeTest::writeMaster(const std::string& text) {
    return charts.write("theme/default/default.csv", text);
}

std::string ThemeTest::themeDir() const {
    return charts.path("theme/default/");
}
