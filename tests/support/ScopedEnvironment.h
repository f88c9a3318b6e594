#pragma once
// Environment variables changed for one test and put back as they were (set or unset) when the
// object goes, so later tests in the same program see the caller's environment.

#include <map>
#include <optional>
#include <string>

namespace test {

class ScopedEnvironment {
  public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    /// Sets `name` to `value`, or removes it when `value` is empty (std::nullopt).
    void set(const std::string& name, const std::optional<std::string>& value);

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace test
