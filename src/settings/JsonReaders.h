#pragma once
// Number readers over cJSON items that also accept numbers written as JSON strings ("60").

#include <cjson/cJSON.h>

#include <cstdint>

/// The item's integer value; a string gives the integer read from its text. 0 for no item or
/// another kind of item.
int32_t cJSON_GetInt(const cJSON* item);
/// The item's value as a float; a string gives its decimal value.
float cJSON_GetFloat(const cJSON* item);
/// True for JSON true, or a number or string whose integer value (as cJSON_GetInt) is not 0.
bool cJSON_GetBool(const cJSON* item);
