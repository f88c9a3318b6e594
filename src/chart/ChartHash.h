#pragma once
// The SHA-256 of a chart file's bytes: a replay names the chart it was played on by it, so an
// edited chart is told apart from the one recorded even when its path stays.

#include <optional>
#include <string>
#include <string_view>

/// Lower-case hex of the SHA-256 of `bytes`.
std::string sha256Hex(std::string_view bytes);
/// The same for the regular file at `path`; empty when it cannot be read or is larger than a chart
/// may be.
std::optional<std::string> chartHash(const std::string& path);
