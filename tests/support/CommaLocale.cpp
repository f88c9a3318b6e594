/*
 * Installed locales are tried first, each judged by what it prints; failing those, one is compiled
 * into a folder and LOCPATH is pointed there before it is requested.
 */
#include "support/CommaLocale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace test {

namespace {

bool writesDecimalComma() {
    // 1.5 prints as "1.5" or "1,5", so index 1 holds the separator.
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return text[1] == ',';
}

bool trySet(const char* name) {
    return std::setlocale(LC_NUMERIC, name) && writesDecimalComma();
}

}  // namespace

CommaLocale::CommaLocale() {
    // Copied at once, since later setlocale calls may overwrite the string it returned.
    if (const char* now = std::setlocale(LC_NUMERIC, nullptr)) previous_ = now;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if ((active_ = trySet(name))) return;
    }
    generated_ = std::make_unique<TempDir>();
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + generated_->file("de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (generated_->path().empty() || std::system(command.c_str()) != 0) return;
    environment_.set("LOCPATH", generated_->path());
    active_ = trySet("de_DE.UTF-8");
}

CommaLocale::~CommaLocale() {
    std::setlocale(LC_NUMERIC, previous_.empty() ? "C" : previous_.c_str());
}

}  // namespace test
