#pragma once
// The line grammar shared by all theme file kinds: command values and tokens.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace themeline {

/// When `line` begins with `keyword`, the text from one character after it (the separator is
/// skipped, whatever it is; empty when the line ends at the keyword). Otherwise none.
std::optional<std::string_view> commandValue(std::string_view line, std::string_view keyword);

/// Tokens at "," where empty fields keep their place as a single space; an empty field after
/// the last "," is dropped, as is an empty value.
std::vector<std::string> splitKeepingFields(std::string_view value);

}  // namespace themeline
