#include "host/DesktopPlatform.h"

#include <SDL.h>
#include <iconv.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/Platform.h"

extern char** environ;

namespace host {

namespace {

std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isMountPoint(const std::filesystem::path& dir) {
    struct stat self {};
    struct stat parent {};
    if (stat(dir.c_str(), &self) != 0 || !S_ISDIR(self.st_mode)) return false;
    if (stat(dir.parent_path().c_str(), &parent) != 0) return false;
    return self.st_dev != parent.st_dev;
}

}  // namespace

std::string dataFolder() {
    std::string base = envOrEmpty("XDG_DATA_HOME");
    if (base.empty() || base[0] != '/') {
        std::string home = envOrEmpty("HOME");
        if (home.empty()) return {};
        base = home + "/.local/share";
    }
    std::string dir = base + "/taiko";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return std::filesystem::is_directory(dir, ignored) ? dir : std::string();
}

std::string removableMedium() {
    std::string user = envOrEmpty("USER");
    if (user.empty()) return {};
    for (const std::string& root : {"/media/" + user, "/run/media/" + user}) {
        std::error_code error;
        std::vector<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::directory_iterator(root, error))
            entries.push_back(entry.path());
        std::sort(entries.begin(), entries.end());
        for (const auto& path : entries) {
            if (isMountPoint(path)) return path.string();
        }
    }
    return {};
}

std::string DesktopPlatform::getInternalStorage() {
    return dataFolder();
}

std::string DesktopPlatform::getExternalStorage() {
    return removableMedium();
}

std::string DesktopPlatform::sjis2utf8(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out;
    char buffer[1024];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof(buffer);
        size_t result = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        // Taken before the append, which may allocate and so change errno.
        const int error = result == static_cast<size_t>(-1) ? errno : 0;
        out.append(buffer, dst);
        if (error == 0 || error == E2BIG) continue;
        // An invalid or cut-off sequence: one byte becomes U+FFFD and the conversion goes on.
        out += "\xEF\xBF\xBD";
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

void DesktopPlatform::copyToClipboard(const std::string& text) {
    // Without a window (headless runs) SDL refuses quietly; there is no clipboard to fill then.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

void DesktopPlatform::openLink(const std::string& link) {
    if (link.empty()) return;
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(link.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return;
    // Some openers stay until the browser closes; reap the child off the main thread.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

void installDesktopPlatform() {
    Platform::setBridge(std::make_unique<DesktopPlatform>());
}

}  // namespace host
