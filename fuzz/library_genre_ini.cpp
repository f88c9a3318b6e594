// Arbitrary bytes as a genre.ini beside one chart, scanned as a library.

#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "chart/TjaReader.h"
#include "library/SongList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string ini = [] {
        writeFuzzFile(fuzzPath("Genre/a.tja"), "TITLE:a\nCOURSE:Oni\nLEVEL:3\n#START\n1,\n#END\n");
        return fuzzPath("Genre/genre.ini");
    }();
    if (!writeFuzzFile(ini, data, size)) return 0;
    SongList list;
    list.checkDirectory(fuzzFolder());
    TjaReader::getInstance()->clear();
    return 0;
}
