/*
 * Wraps cJSON for the tests. parseJson owns the whole tree, at hands out borrowed nodes that live
 * only as long as that handle, and the other functions read values from such nodes.
 */
#include "support/Json.h"

namespace test {

Json parseJson(const std::string& text) {
    return Json(cJSON_ParseWithLength(text.data(), text.size()), cJSON_Delete);
}

const cJSON* at(const cJSON* node, const char* name) {
    return cJSON_GetObjectItemCaseSensitive(node, name);
}

const cJSON* at(const cJSON* node, int index) {
    return cJSON_GetArrayItem(node, index);
}

std::string text(const cJSON* node) {
    const char* value = cJSON_GetStringValue(node);
    return value ? value : "(none)";
}

std::string printed(const cJSON* node) {
    if (!node) return "(none)";
    char* bytes = cJSON_PrintUnformatted(node);
    std::string result = bytes ? bytes : "(none)";
    // cJSON allocated these bytes, so its own free releases them, after they have been copied into
    // the result.
    cJSON_free(bytes);
    return result;
}

double number(const cJSON* node) {
    return cJSON_GetNumberValue(node);
}

std::vector<double> numbers(const cJSON* array) {
    std::vector<double> out;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, array) out.push_back(cJSON_GetNumberValue(element));
    return out;
}

std::vector<std::string> keys(const cJSON* object) {
    std::vector<std::string> out;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, object) {
        // Elements of an array carry no name, so an array gives an empty list here.
        if (element->string) out.emplace_back(element->string);
    }
    return out;
}

}  // namespace test
