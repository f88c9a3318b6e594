// Arbitrary bytes as a genre.ini beside one chart, scanned as a library.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/TjaReader.h"
#include "library/SongList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("taiko-fuzz-genre-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Genre");
        std::ofstream(dir / "Genre" / "a.tja") << "TITLE:a\nCOURSE:Oni\nLEVEL:3\n#START\n1,\n#END\n";
        return dir;
    }();
    {
        std::ofstream ini(root / "Genre" / "genre.ini", std::ios::binary | std::ios::trunc);
        ini.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SongList list;
    list.checkDirectory(root.string());
    TjaReader::getInstance()->clear();
    return 0;
}
