/*
 * Supplies a PlatformBridge whose one working call is sjis2utf8, backed by shiftJisToUtf8; the
 * storage calls return empty strings and the rest do nothing.
 */
#include "support/TextPlatform.h"

#include <memory>
#include <string>

#include "app/Platform.h"
#include "app/PlatformBridge.h"
#include "text/ShiftJis.h"

namespace test {

namespace {

class TextPlatform : public PlatformBridge {
  public:
    std::string getInternalStorage() override { return {}; }
    std::string getExternalStorage() override { return {}; }
    std::string sjis2utf8(const std::string& bytes) override { return shiftJisToUtf8(bytes); }
    void copyToClipboard(const std::string&) override {}
    void openLink(const std::string&) override {}
};

}  // namespace

// Call it before code that converts Shift_JIS through Platform.
void installTextPlatform() {
    Platform::setBridge(std::make_unique<TextPlatform>());
}

}  // namespace test
