#pragma once
// A replay's file: JSON with a version, the chart, course, settings, totals and the hits as
// [side, clock, song, standing, frame] lists. Files come from outside (copied, shared, cut short), so reading
// checks sizes, types and ranges, and says in one line why it refused a file.

#include <cstddef>
#include <string>
#include <string_view>

#include "play/Replay.h"

class ReplayFile {
  public:
    /// A play of hours at a dozen hits a second stays far below these.
    static constexpr size_t kMaxBytes = 16 * 1024 * 1024;
    static constexpr size_t kMaxInputs = 1'000'000;

    /// The file's bytes.
    static std::string format(const Replay& replay);
    /// Reads `bytes` into `replay`; false with `error` saying why (the replay is then unspecified).
    static bool parse(std::string_view bytes, Replay& replay, std::string& error);
    /// Reads the file at `path`; a file over `kMaxBytes` is refused before it is read.
    static bool read(const std::string& path, Replay& replay, std::string& error);
    /// Reads the file at `path` without its hits (`inputs` left empty): what comes before them
    /// when the file is laid out as `format` writes it, else the whole file.
    static bool readSummary(const std::string& path, Replay& replay, std::string& error);
    /// Replaces the file at `path` atomically; false with `error` when it could not.
    static bool write(const std::string& path, const Replay& replay, std::string& error);
};
