#pragma once
// Filling the format texts of the language files. The files are data, so their texts are never
// handed to printf: each "%s" or "%d" takes the next value in order, "%%" is a percent sign, and
// anything else is copied as it stands.

#include <initializer_list>
#include <string>
#include <string_view>

/// `format` with its placeholders replaced by `values` in order (integers passed as their decimal
/// text); a placeholder beyond the last value becomes empty.
std::string formatText(std::string_view format, std::initializer_list<std::string_view> values);
