#include "app/DemoSongs.h"

#include <sys/stat.h>

#include <string>
#include <system_error>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// The bundled files to copy, by their place below `bundled`. A best result lying beside them (a
// command-line play of a bundled chart) is not the new player's.
std::vector<fs::path> bundledFiles(const fs::path& bundled) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(bundled, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored) && it->path().extension() != ".tjhiscr")
            files.push_back(it->path().lexically_relative(bundled));
    }
    return files;
}

bool sameSize(const fs::path& a, const fs::path& b) {
    std::error_code error, other;
    const auto size = fs::file_size(a, error);
    return !error && size == fs::file_size(b, other) && !other;
}

// Copies the files into `to`; false unless every one arrived whole.
bool copyWhole(const fs::path& bundled, const std::vector<fs::path>& files, const fs::path& to) {
    for (const fs::path& file : files) {
        std::error_code error;
        fs::create_directories((to / file).parent_path(), error);
        if (error || !fs::copy_file(bundled / file, to / file, error) || error) return false;
        if (!sameSize(bundled / file, to / file)) return false;
    }
    return true;
}

}  // namespace

bool DemoSongs::createChartFolder(const fs::path& bundled, const fs::path& folder) {
    std::error_code error;
    const std::vector<fs::path> files =
        fs::is_directory(bundled, error) ? bundledFiles(bundled) : std::vector<fs::path>();
    if (!files.empty()) {
        // Beside the folder, on the same file system, hidden; one left by a start cut short is
        // a part copy of ours.
        const fs::path copy = folder.parent_path() / ("." + folder.filename().string() + ".copying");
        fs::remove_all(copy, error);
        if (::mkdir(copy.c_str(), 0777) == 0) {
            if (copyWhole(bundled, files, copy)) {
                fs::rename(copy, folder, error);
                if (!error) return true;
            }
            fs::remove_all(copy, error);
        }
    }
    return ::mkdir(folder.c_str(), 0777) == 0;
}

int DemoSongs::repair(const fs::path& bundled, const fs::path& folder) {
    int copied = 0;
    std::error_code error;
    if (!fs::is_directory(bundled, error) || !fs::is_directory(folder, error)) return 0;
    for (const fs::path& file : bundledFiles(bundled)) {
        const fs::path there = folder / file;
        std::error_code missing, unsized;
        if (!fs::is_regular_file(there, missing)) continue;
        const auto size = fs::file_size(there, unsized);
        if (unsized || size >= fs::file_size(bundled / file, unsized) || unsized) continue;
        std::string bundledBytes, bytes;
        if (!engine::readFileInto(-1, (bundled / file).string(), bundledBytes) ||
            !engine::readFileInto(-1, there.string(), bytes))
            continue;
        if (!bundledBytes.starts_with(bytes)) continue;
        if (engine::writeFileAtomically(there.string(), bundledBytes)) ++copied;
    }
    return copied;
}
