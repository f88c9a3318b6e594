#include "engine/FileUtils.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() = default;

void FileUtils::addSearchPath(const std::string& dir, bool front) {
    if (front)
        searchPaths_.insert(searchPaths_.begin(), dir);
    else
        searchPaths_.push_back(dir);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) {
    searchPaths_ = dirs;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    std::error_code ec;
    if (name.front() == '/') return fs::exists(name, ec) ? name : std::string{};
    for (const auto& dir : searchPaths_) {
        fs::path candidate = fs::path(dir) / name;
        if (fs::exists(candidate, ec)) return candidate.string();
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    std::error_code ec;
    return !full.empty() && fs::is_regular_file(full, ec);
}

bool FileUtils::isFileReadable(const std::string& path) const {
    if (!isFileExist(path)) return false;
    std::ifstream in(fullPathForFilename(path), std::ios::binary);
    return in.is_open();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    std::error_code ec;
    return !full.empty() && fs::is_directory(full, ec);
}

namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

int openPath(const std::string& path, int flags) {
    constexpr size_t kStretch = PATH_MAX / 2;
    if (path.size() < PATH_MAX) return ::open(path.c_str(), flags | O_CLOEXEC);
    int dir = AT_FDCWD;
    size_t start = 0;
    while (path.size() - start >= kStretch) {
        // The longest run of whole folder names that fits.
        const size_t cut = path.rfind('/', start + kStretch);
        if (cut == std::string::npos || cut < start) {
            if (dir != AT_FDCWD) ::close(dir);
            errno = ENAMETOOLONG;
            return -1;
        }
        const std::string stretch = cut == start ? "/" : path.substr(start, cut - start);
        const int next = ::openat(dir, stretch.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int error = errno;
        if (dir != AT_FDCWD) ::close(dir);
        if (next < 0) {
            errno = error;
            return -1;
        }
        dir = next;
        start = cut + 1;
    }
    const int fd = ::openat(dir, path.c_str() + start, flags | O_CLOEXEC);
    const int error = errno;
    if (dir != AT_FDCWD) ::close(dir);
    errno = error;
    return fd;
}

namespace {

// Non-blocking, so a FIFO cannot hold the open.
int openToRead(int folder, const std::string& name) {
    constexpr int kFlags = O_RDONLY | O_NONBLOCK;
    return folder < 0 ? openPath(name, kFlags) : ::openat(folder, name.c_str(), kFlags | O_CLOEXEC);
}

ReadFailure openFailure(const std::string& name) {
    return errno == ENOENT || errno == ENOTDIR || name.empty() ? ReadFailure::Missing
                                                               : ReadFailure::Unreadable;
}

// The size of the open `file` from its status; only a regular file is read.
ReadFailure sizeFromStatus(int file, size_t maxBytes, size_t& size) {
    struct stat status {};
    if (::fstat(file, &status) != 0) return ReadFailure::Unreadable;
    if (S_ISDIR(status.st_mode)) return ReadFailure::Folder;
    if (!S_ISREG(status.st_mode)) return ReadFailure::NotRegular;
    if (static_cast<uintmax_t>(status.st_size) > maxBytes) return ReadFailure::TooLarge;
    size = static_cast<size_t>(status.st_size);
    return ReadFailure::None;
}

// Reads the open `file` from its start into `bytes`: `expected` bytes or, for a file that reports
// no size (as /proc files do), to its end. `fromStart` reads by position, for a file whose offset
// a seek has moved. The previous bytes are overwritten, not cleared first: only room beyond them is
// filled before the read.
ReadFailure readOpened(int file, size_t expected, bool fromStart, std::string& bytes, size_t maxBytes) {
    bytes.resize(expected);
    size_t used = 0;
    while (true) {
        if (used == bytes.size()) {
            bytes.resize(std::min<size_t>(std::max<size_t>(used * 2, 4096),
                                          maxBytes == SIZE_MAX ? SIZE_MAX : maxBytes + 1));
        }
        char* into = bytes.data() + used;
        const size_t room = bytes.size() - used;
        const ssize_t got =
            fromStart ? ::pread(file, into, room, static_cast<off_t>(used)) : ::read(file, into, room);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno == EISDIR ? ReadFailure::Folder : ReadFailure::Unreadable;
        }
        if (got == 0) break;
        used += static_cast<size_t>(got);
        if (used > maxBytes) return ReadFailure::TooLarge;
        if (used == expected) break;
    }
    bytes.resize(used);
    return ReadFailure::None;
}

bool finish(ReadFailure why, std::string& bytes, ReadFailure* failure) {
    if (failure) *failure = why;
    if (why == ReadFailure::None) return true;
    bytes.clear();
    return false;
}

}  // namespace

bool readFileInto(int folder, const std::string& name, std::string& bytes, size_t maxBytes,
                  ReadFailure* failure) {
    // One open and one status call on what was opened: a separate status call before the open
    // would cost a system call per file.
    const Descriptor file(openToRead(folder, name));
    if (file.get() < 0) return finish(openFailure(name), bytes, failure);
    size_t size = 0;
    ReadFailure why = sizeFromStatus(file.get(), maxBytes, size);
    if (why == ReadFailure::None) why = readOpened(file.get(), size, false, bytes, maxBytes);
    return finish(why, bytes, failure);
}

bool readListedFileInto(int folder, const std::string& name, std::string& bytes, size_t maxBytes,
                        ReadFailure* failure) {
    const Descriptor file(openToRead(folder, name));
    if (file.get() < 0) return finish(openFailure(name), bytes, failure);
    // The listing said regular file, so a seek to the end gives its size at a fraction of a status
    // call's cost. A FIFO or device put in its place since gives an error or 0 (as does an empty
    // file), a folder a made-up size that its read refuses; the status decides anything else.
    constexpr off_t kSeekTrusted = off_t{1} << 24;
    const off_t end = ::lseek(file.get(), 0, SEEK_END);
    if (end > 0 && end <= kSeekTrusted && static_cast<uintmax_t>(end) <= maxBytes)
        return finish(readOpened(file.get(), static_cast<size_t>(end), true, bytes, maxBytes), bytes,
                      failure);
    size_t size = 0;
    ReadFailure why = sizeFromStatus(file.get(), maxBytes, size);
    if (why == ReadFailure::None) why = readOpened(file.get(), size, end > 0, bytes, maxBytes);
    return finish(why, bytes, failure);
}

std::optional<std::string> readFile(const std::string& path, size_t maxBytes, ReadFailure* failure) {
    std::string bytes;
    if (!readFileInto(-1, path, bytes, maxBytes, failure)) return std::nullopt;
    return bytes;
}

std::optional<std::string> FileUtils::getDataFromFile(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    if (full.empty()) return std::nullopt;
    return readFile(full);
}

std::vector<std::string> FileUtils::listDirectory(const std::string& path) const {
    std::vector<std::string> names;
    std::string full = fullPathForFilename(path);
    if (full.empty()) return names;
    std::error_code ec;
    for (fs::directory_iterator it(full, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
struct CharDeleter {
    void operator()(char* text) const { std::free(text); }
};
using CText = std::unique_ptr<char, CharDeleter>;

// Scalars other than strings are kept as text so that a dictionary written by hand with <integer>
// or <true/> still reads.
bool scalarText(plist_t node, std::string& out) {
    switch (plist_get_node_type(node)) {
        case PLIST_STRING: {
            char* raw = nullptr;
            plist_get_string_val(node, &raw);
            CText text(raw);
            if (!text) return false;
            out = text.get();
            return true;
        }
        case PLIST_UINT: {
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            out = std::to_string(value);
            return true;
        }
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            out = value ? "true" : "false";
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

std::map<std::string, std::string> FileUtils::getValueMapFromFile(const std::string& path) const {
    std::map<std::string, std::string> result;
    auto data = getDataFromFile(path);
    if (!data || data->empty() || data->size() > UINT32_MAX) return result;
    plist_t raw = nullptr;
    plist_from_memory(data->data(), static_cast<uint32_t>(data->size()), &raw);
    std::unique_ptr<void, PlistDeleter> root(raw);
    if (!root || plist_get_node_type(raw) != PLIST_DICT) return result;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(raw, &iter);
    if (!iter) return result;
    for (;;) {
        char* rawKey = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(raw, iter, &rawKey, &value);
        CText key(rawKey);
        if (!value) break;
        std::string text;
        if (key && scalarText(value, text)) result[key.get()] = std::move(text);
    }
    std::free(iter);
    return result;
}

}  // namespace engine
