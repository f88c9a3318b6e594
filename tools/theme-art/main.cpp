// theme-art RESOURCES_DIR [CONTACT_SHEET.png]
// Draws the built-in theme into RESOURCES_DIR/theme/default/ and the application pictures into
// RESOURCES_DIR, writes the theme's definition files and copies its two title fonts. The same
// input always gives the same files. With a second argument it also writes review pages of
// every picture (NAME-1.png …) and mock-ups of the play, result and song select screens.

#include <cstdio>
#include <filesystem>
#include <string>

#include "Output.h"

namespace {

// Debian's fonts-migmix (IPA Font License 1.0 and M+ licence: redistribution of the unmodified
// fonts is allowed with the licence text beside them).
const char* const kFontDir = "/usr/share/fonts/truetype/migmix/";
const char* const kFontLicence = "/usr/share/doc/fonts-migmix/copyright";

bool copyFonts(art::Output& out) {
    namespace fs = std::filesystem;
    fs::path dir = out.themeDir() + "font";
    std::error_code error;
    fs::create_directories(dir, error);
    for (const char* name : {"migmix-1p-bold.ttf", "migmix-2p-bold.ttf"}) {
        fs::copy_file(std::string(kFontDir) + name, dir / name, fs::copy_options::overwrite_existing, error);
        if (error) return false;
    }
    fs::copy_file(kFontLicence, dir / "COPYING-migmix.txt", fs::copy_options::overwrite_existing, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s RESOURCES_DIR [CONTACT_SHEET.png]\n", argv[0]);
        return 2;
    }
    art::Output out(argv[1]);
    if (!copyFonts(out) || !art::loadFont(out.themeDir() + "font/migmix-2p-bold.ttf")) {
        std::fprintf(stderr, "cannot copy or open the fonts from %s (package fonts-migmix)\n", kFontDir);
        return 1;
    }
    art::drawSceneryArt(out);
    art::drawLaneArt(out);
    art::drawNoteArt(out);
    art::drawNumberArt(out);
    art::drawCharacterArt(out);
    art::drawResultArt(out);
    art::drawAppArt(out);
    art::drawIconArt(out);
    art::writeThemeFiles(out);
    if (argc == 3) {
        std::string sheet = argv[2];
        std::string stem = sheet.ends_with(".png") ? sheet.substr(0, sheet.size() - 4) : sheet;
        if (!art::writeContactSheet(out, sheet) || !art::writeLayoutPreviews(out, stem)) out.fail(sheet);
    }
    for (const std::string& path : out.failures()) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return out.ok() ? 0 : 1;
}
