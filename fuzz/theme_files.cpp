// Theme definition files from arbitrary bytes: the input is split at its first NUL byte into a
// master file and a part file that the master includes; the part file may include itself and
// name itself as a dancer file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFiles.h"
#include "theme/ThemeReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find('\0');
    std::string_view master = input.substr(0, split);
    std::string_view part = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    static const std::string masterPath = fuzzPath("theme/default/default.csv");
    static const std::string partPath = fuzzPath("theme/default/p.csv");
    writeFuzzFile(masterPath, std::string(master) + "\n#SINGLE,p.csv\n");
    writeFuzzFile(partPath, part);
    ThemeReader::getInstance()->checkDirectory(fuzzFolder());
    ThemeReader::destroyInstance();
    return 0;
}
