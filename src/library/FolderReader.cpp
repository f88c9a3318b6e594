#include "library/FolderReader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/FileUtils.h"

bool readFolder(const std::string& path, std::vector<FolderEntry>& entries, FolderId& id) {
    entries.clear();
    const int fd = engine::openPath(path, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    struct stat status {};
    DIR* dir = ::fstat(fd, &status) == 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        ::close(fd);
        return false;
    }
    id = {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        unsigned char type = entry->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            // Only for links and file systems that do not tell: the status of what is named.
            struct stat named {};
            if (::fstatat(::dirfd(dir), entry->d_name, &named, 0) != 0) continue;
            type = S_ISREG(named.st_mode) ? DT_REG : S_ISDIR(named.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type == DT_REG) entries.push_back({std::string(name), FolderEntry::Type::File});
        if (type == DT_DIR) entries.push_back({std::string(name), FolderEntry::Type::Folder});
    }
    ::closedir(dir);
    return true;
}
