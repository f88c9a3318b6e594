// Theme definition files from arbitrary bytes: the input is split at its first NUL byte into a
// master file and a part file that the master includes, and the part file at its first NUL byte
// into its text and the bytes of the drum picture it names, which the reader decodes through the
// headless back end. The part file may include itself and name itself as a dancer file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzFiles.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "theme/ThemeReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<engine::HeadlessBackend> backend = engine::createHeadlessBackend({64, 64});
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view master = input.substr(0, split);
    std::string_view part = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const size_t pictureSplit = part.find('\0');
    const std::string_view picture =
        pictureSplit == std::string_view::npos ? std::string_view() : part.substr(pictureSplit + 1);
    part = part.substr(0, pictureSplit);

    static const std::string masterPath = fuzzPath("theme/default/default.csv");
    static const std::string partPath = fuzzPath("theme/default/p.csv");
    static const std::string picturePath = fuzzPath("theme/default/p.png");
    writeFuzzFile(masterPath, std::string(master) + "\n#SINGLE,p.csv\n");
    writeFuzzFile(partPath, std::string(part) + "\n#PARTS,MTAIKO,p.png,100,215,0,0,1,1\n");
    writeFuzzFile(picturePath, picture);
    ThemeReader::getInstance()->checkDirectory(fuzzFolder());
    ThemeReader::destroyInstance();
    return 0;
}
