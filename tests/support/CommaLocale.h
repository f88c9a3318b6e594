#pragma once
// Switches the C library's number formatting (LC_NUMERIC) to a locale that writes decimal commas,
// for tests that files are read and written the same under any user locale. When the system has
// no such locale, one is generated into a temporary folder with localedef. The previous locale
// comes back on destruction.

#include <memory>
#include <string>

#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace test {

class CommaLocale {
  public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    /// True when numbers are now formatted with a decimal comma; tests skip otherwise.
    bool active() const { return active_; }

  private:
    std::string previous_;
    std::unique_ptr<TempDir> generated_;
    ScopedEnvironment environment_;  // LOCPATH for a generated locale
    bool active_ = false;
};

}  // namespace test
