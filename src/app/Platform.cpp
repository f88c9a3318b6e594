/*
 * Passes the game's requests to the host through one installed bridge, and host events back to the
 * engine. The bridge is a variable of its own, apart from the instance, so the static calls work
 * without getInstance(), and without a bridge they answer empty or do nothing. Build constants,
 * the memory query and the share address need no bridge.
 */
#include "app/Platform.h"

#include <fstream>
#include <sstream>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "settings/Config.h"

namespace {

Platform* instance = nullptr;
// destroyInstance() leaves this installed; it goes when setBridge replaces it or the program ends.
std::unique_ptr<PlatformBridge> bridge;

// Percent-encodes byte by byte, so a UTF-8 character of three bytes becomes three groups; a space
// becomes %20.
std::string urlEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a negative char would index outside the hex table. Byte 0xE3
    // splits into 14 and 3, giving %E3.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void share(const std::string& text) {
    if (!bridge) return;
    // Copied first, so the text is on the clipboard even when no share address is built in and no
    // page opens.
    bridge->copyToClipboard(text);
    std::string url = Platform::shareUrl(TAIKO_SHARE_URL, text);
    if (!url.empty()) bridge->openLink(url);
}

}  // namespace

Platform* Platform::getInstance() {
    if (!instance) instance = new Platform();
    return instance;
}

void Platform::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void Platform::setBridge(std::unique_ptr<PlatformBridge> newBridge) {
    bridge = std::move(newBridge);
}

std::string Platform::getVersionName() {
    return TAIKO_VERSION;
}

std::string Platform::getPackageName() {
    return TAIKO_PACKAGE_NAME;
}

std::string Platform::getInternalStorage() {
    return bridge ? bridge->getInternalStorage() : std::string();
}

std::string Platform::getExternalStorage() {
    return bridge ? bridge->getExternalStorage() : std::string();
}

std::string Platform::sjis2utf8(const std::string& bytes) {
    // The host takes the bytes as a zero-terminated text: nothing after the first NUL is read.
    std::string text(bytes.c_str());
    return bridge ? bridge->sjis2utf8(text) : std::string();
}

void Platform::tweet(const std::string& text) {
    share(text);
}

void Platform::line(const std::string& text) {
    share(text);
}

void Platform::openMarket(const std::string& link) {
    if (bridge) bridge->openLink(link);
}

void Platform::openWebView(const std::string& url, bool) {
    if (bridge) bridge->openLink(url);
}

void Platform::getMemoryInfo(int& total, int& free, int& inactive) {
    total = -1;
    free = -1;
    inactive = -1;
    std::ifstream in("/proc/meminfo");
    std::string line;
    // Stops as soon as all three values are found. If the file cannot be opened, the first read
    // fails and the three stay at -1.
    while ((total < 0 || free < 0 || inactive < 0) && std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        long long kb = -1;
        // Reads the name and the number and leaves the unit; a line without a number is skipped.
        if (!(fields >> name >> kb)) continue;
        if (name == "MemTotal:")
            total = static_cast<int>(kb);
        else if (name == "MemFree:")
            free = static_cast<int>(kb);
        else if (name == "Inactive:")
            inactive = static_cast<int>(kb);
    }
}

void Platform::nativeEnd() {
    // Saved while the frame loop is still running, before the director is told to end.
    Config::getInstance()->save();
    engine::Director::getInstance().end();
}

void Platform::nativeHomePressed() {
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent("CUSTOM_EVENT_HOME_PRESSED");
}

std::string Platform::shareUrl(const std::string& shareAddress, const std::string& text) {
    if (shareAddress.empty()) return {};
    std::string url = shareAddress;
    auto at = url.find("%s");
    if (at == std::string::npos) return url;
    // Only the first placeholder is filled: "page?t=%s" with "a b" gives "page?t=a%20b". An
    // address without one is returned unchanged above.
    return url.replace(at, 2, urlEncode(text));
}
