/*
 * Answers the game's platform requests with what the desktop offers: folders found through
 * environment variables, SDL's clipboard and a child process that opens links.
 * installDesktopPlatform hands one bridge object to Platform. The storage methods pass on to
 * dataFolder and removableMedium, which keep no state and look at the environment and the file
 * system afresh on each call.
 */
#include "host/DesktopPlatform.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/Platform.h"
#include "text/ShiftJis.h"

extern char** environ;

namespace host {

namespace {

std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A folder counts as a mount point when its device number differs from its parent's.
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
    // A relative XDG_DATA_HOME counts as unset, so "data" falls back to the folder below HOME.
    if (base.empty() || base[0] != '/') {
        std::string home = envOrEmpty("HOME");
        if (home.empty()) return {};
        base = home + "/.local/share";
    }
    std::string dir = base + "/taiko";
    // The creation error is dropped because the is_directory test decides: a plain file in that
    // place gives an empty result.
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
        // A missing root sets `error` and yields no entries, so the next root is tried.
        for (const auto& entry : std::filesystem::directory_iterator(root, error))
            entries.push_back(entry.path());
        // Directory order is unspecified; sorting makes the choice repeatable when several media
        // are mounted.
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
    return shiftJisToUtf8(bytes);
}

void DesktopPlatform::copyToClipboard(const std::string& text) {
    // Without a window (headless runs) SDL refuses quietly; there is no clipboard to fill then.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

void DesktopPlatform::openLink(const std::string& link) {
    if (link.empty()) return;
    std::string program = "xdg-open";
    // The link goes to the program as one argument without a shell, so "&" or "?" in it needs no
    // quoting. The list must end with a null pointer.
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
