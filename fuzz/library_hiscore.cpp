// Arbitrary bytes as a chart's hi-score file, read, saved and read again: the save must give a
// file that reads back as what was read (the offset to the six decimals written).

#include <cjson/cJSON.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "FuzzFiles.h"
#include "engine/FileUtils.h"
#include "library/SongList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string chart = fuzzPath("song.tja");
    if (!writeFuzzFile(SongList::hiScorePath(chart), data, size)) return 0;
    HiScores scores{};
    SongSettings settings;
    SongList::parseHiScore(chart, scores, &settings);

    if (!SongList::saveHiScore(chart, scores, settings)) return 0;
    const std::optional<std::string> saved = engine::readFile(SongList::hiScorePath(chart));
    cJSON* json = saved ? cJSON_ParseWithLength(saved->data(), saved->size()) : nullptr;
    if (!json) std::abort();
    cJSON_Delete(json);

    HiScores again{};
    SongSettings againSettings;
    SongList::parseHiScore(chart, again, &againSettings);
    for (size_t k = 0; k < scores.size(); ++k) {
        if (again[k].score != scores[k].score || again[k].rate != scores[k].rate ||
            again[k].crown != scores[k].crown)
            std::abort();
    }
    const float offset = settings.offset;
    if (!std::isfinite(againSettings.offset) ||
        std::fabs(againSettings.offset - offset) > 5e-7f + std::fabs(offset) * 1e-6f)
        std::abort();
    return 0;
}
