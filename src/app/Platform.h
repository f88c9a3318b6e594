#pragma once
// The game's one way to the host: storage paths, text conversion, links and sharing. Texts are
// UTF-8 unless said otherwise; without an installed bridge every text query answers empty.

#include <memory>
#include <string>

#include "app/PlatformBridge.h"

class Platform {
  public:
    /// The instance; it holds no state, every call is static.
    static Platform* getInstance();
    static void destroyInstance();

    /// Installs the host's implementation (replacing any earlier one); empty uninstalls.
    static void setBridge(std::unique_ptr<PlatformBridge> bridge);

    /// The build's version and package name.
    static std::string getVersionName();
    static std::string getPackageName();
    /// The bridge's storage folders (see `PlatformBridge`).
    static std::string getInternalStorage();
    static std::string getExternalStorage();
    /// Shift_JIS bytes up to the first NUL as UTF-8.
    static std::string sjis2utf8(const std::string& bytes);
    /// Share a result text: it goes to the clipboard and the share page opens when one is built in.
    static void tweet(const std::string& text);
    /// The same as `tweet`.
    static void line(const std::string& text);
    /// Opens the store page `link`.
    static void openMarket(const std::string& link);
    /// Opens `url`; on the desktop `flag` makes no difference.
    static void openWebView(const std::string& url, bool flag);
    /// Total, free and inactive memory in kB from "/proc/meminfo"; −1 for each value not found.
    static void getMemoryInfo(int& total, int& free, int& inactive);

    /// The host ends the game: settings are saved, then the frame loop ends after this frame.
    static void nativeEnd();
    /// The host reports the home key: dispatches "CUSTOM_EVENT_HOME_PRESSED" with no payload.
    static void nativeHomePressed();

    /// The share page for `text`: the built-in share address with its "%s" replaced by the
    /// URL-encoded text, or empty when no share address is built in.
    static std::string shareUrl(const std::string& shareAddress, const std::string& text);

  private:
    Platform() = default;
};
