#include "library/LibraryFixture.h"

#include <fstream>

#include "chart/TjaReader.h"
#include "host/DesktopPlatform.h"
#include "settings/Config.h"

void LibraryFixture::SetUp() {
    host::installDesktopPlatform();
    Config::getInstance()->tk_song_order = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() /
           (std::string("taiko-library-") + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
}

void LibraryFixture::TearDown() {
    std::filesystem::remove_all(root);
    TjaReader::destroyInstance();
}

void LibraryFixture::write(const std::string& relative, const std::string& bytes) {
    auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string LibraryFixture::chart(const std::string& title, int level) {
    return "TITLE:" + title +
           "\nWAVE:song.ogg\nDEMOSTART:12.5\nOFFSET:-1.25\nCOURSE:Oni\nLEVEL:" + std::to_string(level) +
           "\n#START\n1111,\n#END\n";
}
