#pragma once
// Reading the JSON documents the tools print: an owning handle and short lookups that give a
// null node (and from it an empty value) instead of failing when something is missing.

#include <cJSON.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

/// The parsed document, or an empty handle when `text` is not JSON.
Json parseJson(const std::string& text);

/// The member `name` of an object (case-sensitive) or the element `index` of an array; null
/// when absent.
const cJSON* at(const cJSON* node, const char* name);
const cJSON* at(const cJSON* node, int index);

/// A string's value, "(none)" for anything else, so a failure message shows what was missing.
std::string text(const cJSON* node);
/// The node printed as compact JSON, "(none)" for a missing node, so that two missing values
/// never compare equal to a printed one and a failure shows what was there.
std::string printed(const cJSON* node);
/// A number's value, NaN for anything else.
double number(const cJSON* node);
/// The numbers of an array, in order.
std::vector<double> numbers(const cJSON* array);
/// The member names of an object, in order.
std::vector<std::string> keys(const cJSON* object);

}  // namespace test
