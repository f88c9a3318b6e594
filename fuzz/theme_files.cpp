// Theme definition files from arbitrary bytes: the input is split at its first NUL byte into a
// master file and a part file that the master includes; the part file may include itself and
// name itself as a dancer file.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "theme/ThemeReader.h"

namespace {

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

const std::filesystem::path& chartFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-theme-XXXXXX").string();
        std::filesystem::path root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "theme/default");
        return root;
    }();
    // Registered after the folder exists, so it runs before the folder's path is destroyed.
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code error;
                                          std::filesystem::remove_all(chartFolder(), error);
                                      }) == 0;
    (void)removedAtExit;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find('\0');
    std::string_view master = input.substr(0, split);
    std::string_view part = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    const std::filesystem::path dir = chartFolder() / "theme/default";
    writeFile(dir / "default.csv", std::string(master) + "\n#SINGLE,p.csv\n");
    writeFile(dir / "p.csv", part);
    ThemeReader::getInstance()->checkDirectory(chartFolder().string());
    ThemeReader::destroyInstance();
    return 0;
}
