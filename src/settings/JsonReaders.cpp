#include "settings/JsonReaders.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

int32_t clampToInt32(double value) {
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// strtof without the locale: JSON texts always write a decimal point.
float parseFloatText(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    if (*text == '+') ++text;
    float value = 0.0f;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

}  // namespace

int32_t cJSON_GetInt(const cJSON* item) {
    if (!item) return 0;
    if (cJSON_IsNumber(item)) return clampToInt32(item->valuedouble);
    if (cJSON_IsString(item) && item->valuestring) {
        long long value = std::strtoll(item->valuestring, nullptr, 10);
        return clampToInt32(static_cast<double>(value));
    }
    if (cJSON_IsTrue(item)) return 1;
    return 0;
}

float cJSON_GetFloat(const cJSON* item) {
    if (!item) return 0.0f;
    if (cJSON_IsNumber(item)) return static_cast<float>(item->valuedouble);
    if (cJSON_IsString(item) && item->valuestring) return parseFloatText(item->valuestring);
    if (cJSON_IsTrue(item)) return 1.0f;
    return 0.0f;
}

bool cJSON_GetBool(const cJSON* item) {
    return cJSON_GetInt(item) != 0;
}
