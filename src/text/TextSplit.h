#pragma once
// Comma-separated lists in chart and theme lines.

#include <string>
#include <string_view>
#include <vector>

/// Tokens of `value` at ",", empty fields skipped.
std::vector<std::string> splitSkippingEmpty(std::string_view value);
