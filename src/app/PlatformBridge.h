#pragma once
// What only the host can supply to the game. The desktop host installs its implementation at
// start (host::installDesktopPlatform); `Platform` forwards to it.

#include <string>

class PlatformBridge {
  public:
    virtual ~PlatformBridge() = default;

    /// The game's own storage folder without a trailing "/", or empty.
    virtual std::string getInternalStorage() = 0;
    /// The first removable medium's folder without a trailing "/", or empty.
    virtual std::string getExternalStorage() = 0;
    /// Shift_JIS (CP932) bytes as UTF-8; bytes that do not decode become U+FFFD.
    virtual std::string sjis2utf8(const std::string& bytes) = 0;
    /// Puts `text` on the clipboard.
    virtual void copyToClipboard(const std::string& text) = 0;
    /// Opens `link` with the desktop's opener; the link is passed as data, never run as a command.
    virtual void openLink(const std::string& link) = 0;
};
