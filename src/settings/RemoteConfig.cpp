// The remote part of Config: the configuration request and the application of its answer.
#include <cjson/cJSON.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>
#include <string_view>

#include "engine/HttpClient.h"
#include "settings/Config.h"

namespace {

int32_t secondsSince1970() {
    return static_cast<int32_t>(std::time(nullptr));
}

// The item's whole-number value when it lies in [low, high]: a JSON number (its fraction
// dropped) or a string that is a decimal integer and nothing else. Anything else is refused,
// so that one bad answer cannot set a value for good.
std::optional<int32_t> remoteInteger(const cJSON* item, int32_t low, int32_t high) {
    double value = 0.0;
    if (cJSON_IsNumber(item)) {
        value = std::trunc(item->valuedouble);
    } else if (cJSON_IsString(item) && item->valuestring) {
        const std::string_view text = item->valuestring;
        int64_t whole = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        value = static_cast<double>(whole);
    } else {
        return std::nullopt;
    }
    if (!(value >= low && value <= high)) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

void Config::requestConfig() {
    requestConfig(TAIKO_CONFIG_ENDPOINT);
}

void Config::requestConfig(const std::string& endpoint) {
    if (endpoint.empty()) return;
    // A stored answer older than these limits allow is asked again; so is one from the future.
    const int64_t now = secondsSince1970();
    const int64_t received = tk_receive_time;
    const int64_t wait = std::clamp<int64_t>(tk_reget_time, 0, kMaxRegetSeconds);
    if (received <= now && received + wait >= now) return;
    engine::HttpClient::getInstance().post(endpoint, "ver=23&pf=1",
                                           [](const engine::HttpResponse& response) {
                                               Config::getInstance()->onHttpRequestCompleted(
                                                   &engine::HttpClient::getInstance(), &response);
                                           },
                                           30.0, {"Content-Type: application/x-www-form-urlencoded"});
}

void Config::onHttpRequestCompleted(engine::HttpClient*, const engine::HttpResponse* response) {
    // A failed answer leaves tk_receive_time alone, so the next requestConfig() call may ask
    // again.
    if (!response || !response->succeeded) return;
    parseJson(response->body);
}

void Config::parseJson(const std::string& text) {
    cJSON* root = cJSON_Parse(text.c_str());
    if (!root) return;
    tk_receive_time = secondsSince1970();
    struct Entry {
        const char* key;
        int32_t* field;
        int32_t high;
    };
    const Entry entries[] = {{"ver_err", &tk_error_version, kMaxRemoteVersion},
                             {"reget", &tk_reget_time, kMaxRegetSeconds},
                             {"ad_select", &tk_ad_select, kMaxRemoteSeconds},
                             {"ad_result", &tk_ad_result, kMaxRemoteSeconds},
                             {"ad_wall", &tk_ad_wall, kMaxRemoteSeconds}};
    for (const Entry& entry : entries) {
        if (std::optional<int32_t> value = remoteInteger(cJSON_GetObjectItem(root, entry.key), 0, entry.high))
            *entry.field = *value;
    }
    cJSON_Delete(root);
}
