/*
 * Points the file search paths at the test's own resources folder and clears the shared reader
 * before each test, then destroys the reader and restores the paths. The printers give failure
 * messages readable values.
 */
#include "ThemeFixture.h"

#include "engine/FileUtils.h"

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
// The casts print numbers; a byte would come out as a character.
void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

void ThemeTest::SetUp() {
    auto& files = engine::FileUtils::getInstance();
    savedSearchPaths_ = files.getSearchPaths();
    files.setSearchPaths({resources.path()});
    theme = ThemeReader::getInstance();
    theme->clear();
}

void ThemeTest::TearDown() {
    // The log may point at a vector local to the finished test.
    theme->setProblemLog(nullptr);
    ThemeReader::destroyInstance();
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
}

std::string ThemeTest::writeMaster(const std::string& text) {
    return charts.write("theme/default/default.csv", text);
}

std::string ThemeTest::themeDir() const {
    return charts.file("theme/default/");
}
