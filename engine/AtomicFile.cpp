#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Removes `path` without losing the errno of the failure that made it useless.
void unlinkKeepingErrno(const std::string& path) {
    const int error = errno;
    ::unlink(path.c_str());
    errno = error;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string temporaryPathFor(const std::string& path) {
    return path + ".tmp";
}

bool writeTemporaryFile(const std::string& path, std::string_view bytes) {
    const std::string temp = temporaryPathFor(path);
    // A temporary file left by a crash, or a link planted in its place, is removed rather than
    // written through.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) {
        const int error = errno;
        ::close(fd);
        errno = error;
    } else {
        ok = ::close(fd) == 0;
    }
    if (!ok) unlinkKeepingErrno(temp);
    return ok;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (!writeTemporaryFile(path, bytes)) return false;
    const std::string temp = temporaryPathFor(path);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        unlinkKeepingErrno(temp);
        return false;
    }
    // The rename is durable only once the folder's entry is on disk.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
