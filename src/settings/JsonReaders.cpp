/*
 * Reads cJSON items leniently as numbers, giving zero for a missing item or an unsupported kind.
 */
#include "settings/JsonReaders.h"

#include <climits>

#include "text/TextNumbers.h"

namespace {

// Checks come before the cast because casting NaN or an out-of-range double is undefined. 3e9
// gives INT32_MAX; -1.9 is cut to -1.
int32_t clampToInt32(double value) {
    // Only NaN differs from itself.
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t cJSON_GetInt(const cJSON* item) {
    if (!item) return 0;
    if (cJSON_IsNumber(item)) return clampToInt32(item->valuedouble);
    if (cJSON_IsString(item) && item->valuestring) return parseInteger(item->valuestring);
    if (cJSON_IsTrue(item)) return 1;
    return 0;
}

float cJSON_GetFloat(const cJSON* item) {
    if (!item) return 0.0f;
    if (cJSON_IsNumber(item)) return static_cast<float>(item->valuedouble);
    if (cJSON_IsString(item) && item->valuestring) return parseDecimal(item->valuestring);
    if (cJSON_IsTrue(item)) return 1.0f;
    return 0.0f;
}

bool cJSON_GetBool(const cJSON* item) {
    return cJSON_GetInt(item) != 0;
}
