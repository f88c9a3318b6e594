#pragma once
// The desktop side of `Platform`: XDG storage folders, CP932 conversion with iconv, links opened
// with xdg-open, sharing through the clipboard.

#include <string>

#include "app/PlatformBridge.h"

namespace host {

class DesktopPlatform : public PlatformBridge {
  public:
    std::string getInternalStorage() override;
    std::string getExternalStorage() override;
    std::string sjis2utf8(const std::string& bytes) override;
    void copyToClipboard(const std::string& text) override;
    void openLink(const std::string& link) override;
};

/// Installs `DesktopPlatform` as the bridge of `Platform`.
void installDesktopPlatform();

/// The game's data folder: $XDG_DATA_HOME/taiko, else $HOME/.local/share/taiko; empty when
/// neither variable is set. The folder is created when missing.
std::string dataFolder();

/// The first folder below /media/$USER or /run/media/$USER that is a mount point; empty if none.
std::string removableMedium();

}  // namespace host
