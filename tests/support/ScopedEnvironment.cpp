/*
 * Records a variable's prior state the first time it is changed and puts every recorded state back
 * in the destructor, where nullopt stands for unset.
 */
#include "support/ScopedEnvironment.h"

#include <stdlib.h>

namespace test {

namespace {

void apply(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

}  // namespace

ScopedEnvironment::~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) apply(name, value);
}

void ScopedEnvironment::set(const std::string& name, const std::optional<std::string>& value) {
    // Later calls keep the first record, which is the caller's value.
    if (!saved_.count(name)) {
        const char* old = ::getenv(name.c_str());
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    apply(name, value);
}

}  // namespace test
