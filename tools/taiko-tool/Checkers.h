#pragma once
// The checks of `taiko-tool check`. Every file below the checked path is offered to each checker;
// a checker reports the files it accepts in its own array of the report. To add a check, write
// its two functions in a file of its own and add one line to the table in CheckCommand.cpp.

#include <filesystem>

#include "JsonWriter.h"

struct FileChecker {
    const char* section;  // the report's member that lists this checker's files
    bool (*accepts)(const std::filesystem::path& file);
    /// Writes the file's entry (one JSON value); false when the file has a problem.
    bool (*check)(const std::filesystem::path& file, JsonWriter& out);
};

/// Chart files (".tja" anywhere in the name): title, encoding, music file and every course with its level and
/// note count; for a course whose parse fails, the line where it stopped.
bool acceptsChart(const std::filesystem::path& file);
bool checkChart(const std::filesystem::path& file, JsonWriter& out);

/// ".tjhiscr" files: whether the game can read the best results they hold.
bool acceptsHiScore(const std::filesystem::path& file);
bool checkHiScore(const std::filesystem::path& file, JsonWriter& out);

/// "theme/default/default.csv" masters: part lines naming files that do not exist, and part or
/// font names outside the catalogue, each with its file and line.
bool acceptsTheme(const std::filesystem::path& file);
bool checkTheme(const std::filesystem::path& file, JsonWriter& out);
