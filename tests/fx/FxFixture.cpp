/*
 * Puts the shared singletons into a known state before each test and tears them down after it, so
 * that no theme, setting, tempo or cached texture reaches the next test. The base fixture sets up
 * first and is also torn down first; textures and singletons follow, and the engine goes last.
 */
#include "FxFixture.h"

#include "app/GameData.h"
#include "engine/TextureCache.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace fx_test {

void FxFixture::SetUp() {
    DirectorFixture::SetUp();
    // An ASSERT in the base only leaves that function, so its failure has to be checked here.
    if (HasFatalFailure()) return;
    ThemeReader::getInstance()->clear();
    ThemeReader::getInstance()->resolution = {1280.f, 720.f};
    ASSERT_FALSE(folder_.path().empty());
}

void FxFixture::TearDown() {
    DirectorFixture::TearDown();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::TextureCache::getInstance().setReduceOversized(false);
    ThemeReader::destroyInstance();
    Config::destroyInstance();
    GameData::destroyInstance();
    engine_.reset();
    backend_ = nullptr;
}

std::string FxFixture::writePng(const std::string& name, const engine::Image& image) {
    const std::string full = path(name);
    EXPECT_TRUE(backend_->encodePng(image, full)) << full;
    return full;
}

engine::Image cellSheet(int columns, int rows, int cellW, int cellH) {
    engine::Image image = solidImage(columns * cellW, rows * cellH, {0, 0, 0, 255});
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // With 4 columns of 100 x 50 cells, pixel (250, 60) gives 1 × 4 + 2 = 6. The byte
            // holds cell numbers up to 255.
            const uint8_t k = uint8_t((y / cellH) * columns + x / cellW);
            uint8_t* p = image.pixels.data() + (size_t(y) * image.width + x) * 4;
            p[0] = p[1] = p[2] = k;
        }
    return image;
}

}  // namespace fx_test
