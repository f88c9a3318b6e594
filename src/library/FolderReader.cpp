/*
 * Lists one folder per call for a caller that walks depth first, opening each relative to the
 * nearest ancestor still held open. A folder's names are read only after the folder limit, the
 * device and the set of folders already seen have let it pass. The read at depth 0 sets the device
 * and empties that set for the whole walk, so a walk has to begin there, and folders are left
 * deepest first.
 */
#include "library/FolderReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/FileUtils.h"

namespace {
// Every folder of the current path stays open while fewer than this many are; deeper, a folder
// stays open when it lies this many levels or bytes below the last one held.
constexpr size_t kHeldFolders = 32;
constexpr int kAnchorLevels = 64;
constexpr size_t kAnchorBytes = 1024;
}  // namespace

FolderReader::~FolderReader() {
    for (const Anchor& anchor : anchors_) ::closedir(anchor.dir);
}

FolderReader::Result FolderReader::read(const std::string& path, int depth,
                                        std::vector<FolderEntry>& entries) {
    entries.clear();
    while (!anchors_.empty() && anchors_.back().depth >= depth) leave(anchors_.back().depth);
    if (depth == 0) {
        listed_.clear();
        limitReached_ = false;
    }
    if (listed_.size() >= maxFolders_) {
        limitReached_ = true;
        return Result::TooMany;
    }
    const Anchor* anchor = anchors_.empty() ? nullptr : &anchors_.back();
    // The slash test keeps "/a/bc" from passing as a folder below "/a/b". With "/a" held, "/a/b/c"
    // is opened as "b/c".
    const bool below = anchor && path.size() > anchor->path.size() && path.starts_with(anchor->path) &&
                       path[anchor->path.size()] == '/';
    const int fd = below ? ::openat(::dirfd(anchor->dir), path.c_str() + anchor->path.size() + 1,
                                    O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                         : engine::openPath(path, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return Result::Unreadable;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return Result::Unreadable;
    }
    const FolderId id{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
    if (depth == 0) rootDevice_ = id.device;
    Result passed = Result::Listed;
    // The device is compared first, so a folder on another one never enters the set and uses up
    // none of the limit.
    if (id.device != rootDevice_)
        passed = Result::OtherDevice;
    else if (!listed_.insert(id).second)
        passed = Result::Again;
    if (passed != Result::Listed) {
        ::close(fd);
        return passed;
    }
    // With depths 0 to 31 held, the next one held is depth 95, or an earlier one whose path is
    // 1024 bytes longer than the last held. Testing !below first also guards the uses of anchor,
    // which may be null.
    const bool hold = anchors_.size() < kHeldFolders || !below || depth - anchor->depth >= kAnchorLevels ||
                      path.size() - anchor->path.size() >= kAnchorBytes;
    // From here on the stream owns the descriptor: closedir closes both, and fd stays usable for
    // fstatat until then.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return Result::Unreadable;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        unsigned char type = entry->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            // Only for links and file systems that do not tell: the status of what is named.
            struct stat named {};
            if (::fstatat(fd, entry->d_name, &named, 0) != 0) continue;
            type = S_ISREG(named.st_mode) ? DT_REG : S_ISDIR(named.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type == DT_REG) entries.push_back({std::string(name), FolderEntry::Type::File});
        if (type == DT_DIR) entries.push_back({std::string(name), FolderEntry::Type::Folder});
    }
    if (hold)
        anchors_.push_back({dir, path, depth});
    else
        ::closedir(dir);
    return Result::Listed;
}

void FolderReader::leave(int depth) {
    // A folder that was closed right after reading has no anchor of its depth, so leaving it does
    // nothing.
    if (anchors_.empty() || anchors_.back().depth != depth) return;
    ::closedir(anchors_.back().dir);
    anchors_.pop_back();
}

int FolderReader::descriptor(int depth) const {
    return !anchors_.empty() && anchors_.back().depth == depth ? ::dirfd(anchors_.back().dir) : -1;
}
