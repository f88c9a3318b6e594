/*
 * Gives each library test the desktop platform, song order 0 and a temporary root folder, and
 * destroys the shared chart reader afterwards.
 */
#include "library/LibraryFixture.h"

#include "chart/TjaReader.h"
#include "host/DesktopPlatform.h"
#include "settings/Config.h"

void LibraryFixture::SetUp() {
    host::installDesktopPlatform();
    Config::getInstance()->tk_song_order = 0;
    root = folder.path();
    ASSERT_FALSE(root.empty());
}

void LibraryFixture::TearDown() {
    TjaReader::destroyInstance();
}

void LibraryFixture::write(const std::string& relative, const std::string& bytes) {
    // The path must be relative: joined to an absolute one, std::filesystem would drop the root.
    test::writeFile((root / relative).string(), bytes);
}

std::string LibraryFixture::chart(const std::string& title, int level) {
    return "TITLE:" + title +
           "\nWAVE:song.ogg\nDEMOSTART:12.5\nOFFSET:-1.25\nCOURSE:Oni\nLEVEL:" + std::to_string(level) +
           "\n#START\n1111,\n#END\n";
}
