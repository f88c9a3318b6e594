// The hi-score file beside each chart: JSON read with cJSON, written with fixed formats.

#include <cjson/cJSON.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"
#include "library/SongList.h"
#include "settings/JsonReaders.h"

namespace {

// "%f" without the locale: hi-score files are JSON, whose decimal point is always ".". JSON has
// no infinity or NaN: those are written as 0, so the file always reads back.
std::string fixedSix(float value) {
    if (!std::isfinite(value)) value = 0.f;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

// A stored number outside what a play can give is taken as the nearest one it can.
int32_t readInRange(const cJSON* item, int32_t highest) {
    return std::clamp(cJSON_GetInt(item), 0, highest);
}

}  // namespace

std::string SongList::hiScorePath(const std::string& chartPath) {
    auto dot = chartPath.find_last_of('.');
    return (dot == std::string::npos ? chartPath : chartPath.substr(0, dot)) + ".tjhiscr";
}

void SongList::parseHiScore(const std::string& chartPath, HiScores& hiScores, SongSettings* settings) {
    const std::optional<std::string> bytes = engine::readFile(hiScorePath(chartPath));
    if (bytes) parseHiScoreBytes(*bytes, hiScores, settings);
}

void SongList::parseHiScoreBytes(std::string_view bytes, HiScores& hiScores, SongSettings* settings) {
    if (bytes.empty()) return;
    cJSON* root = cJSON_ParseWithLength(bytes.data(), bytes.size());
    if (!root) return;

    const cJSON* list = cJSON_GetObjectItem(root, "hiscore");
    if (cJSON_IsArray(list)) {
        const cJSON* entry = nullptr;
        cJSON_ArrayForEach(entry, list) {
            const cJSON* course = cJSON_GetObjectItem(entry, "course");
            if (!cJSON_IsNumber(course) && !cJSON_IsString(course)) continue;
            int32_t kind = cJSON_GetInt(course);
            if (kind < 0 || kind >= CourseKind::Count) continue;
            HiScore& record = hiScores[kind];
            if (const cJSON* item = cJSON_GetObjectItem(entry, "score"))
                record.score = readInRange(item, INT32_MAX);
            if (const cJSON* item = cJSON_GetObjectItem(entry, "rate")) record.rate = readInRange(item, 100);
            if (const cJSON* item = cJSON_GetObjectItem(entry, "crown"))
                record.crown = readInRange(item, Crown::FullCombo);
        }
    }
    if (settings) {
        const cJSON* object = cJSON_GetObjectItem(root, "settings");
        if (const cJSON* offset = cJSON_GetObjectItem(object, "offset")) {
            // Beyond the float range (1e300) it would be infinite: taken as no offset.
            settings->offset = clampOffset(cJSON_GetFloat(offset));
        }
    }
    cJSON_Delete(root);
}

std::string SongList::formatHiScore(const HiScores& hiScores, const SongSettings& settings) {
    std::string out = "{\n\t\"hiscore\":[\n";
    // Only a chart with a dan course can hold a dan record: the files of the others keep the
    // six entries older versions read.
    const HiScore& dan = hiScores[CourseKind::Dan];
    const size_t count =
        dan.score != 0 || dan.crown != Crown::None || dan.rate != 0 ? hiScores.size() : CourseKind::Dan;
    for (size_t k = 0; k < count; ++k) {
        const HiScore& record = hiScores[k];
        out += "\t\t{\n";
        out += "\t\t\t\"course\":" + std::to_string(k) + ",\n";
        out += "\t\t\t\"score\":" + std::to_string(record.score) + ",\n";
        out += "\t\t\t\"rate\":" + std::to_string(record.rate) + ",\n";
        out += "\t\t\t\"crown\":" + std::to_string(record.crown) + "\n";
        out += k + 1 < count ? "\t\t},\n" : "\t\t}\n";
    }
    out += "\t],\n";
    out += "\t\"settings\":{\"offset\":" + fixedSix(settings.offset) + "}\n";
    out += "}\n";
    return out;
}

bool SongList::saveHiScore(const std::string& chartPath, const HiScores& hiScores,
                           const SongSettings& settings, std::string* why) {
    // Through a temporary file: a crash or a full disk keeps the previous best results.
    const std::string path = hiScorePath(chartPath);
    if (engine::writeFileAtomically(path, formatHiScore(hiScores, settings))) return true;
    const std::string reason = std::strerror(errno);
    // The play still shows its result; the player should learn that it is not kept.
    std::fprintf(stderr, "taiko: the best results could not be saved to %s: %s\n", path.c_str(),
                 reason.c_str());
    if (why) *why = reason;
    return false;
}
