// The remote part of Config: the configuration request and the application of its answer.
#include <cjson/cJSON.h>

#include <ctime>

#include "engine/HttpClient.h"
#include "settings/Config.h"
#include "settings/JsonReaders.h"

namespace {

int32_t secondsSince1970() {
    return static_cast<int32_t>(std::time(nullptr));
}

}  // namespace

void Config::requestConfig() {
    requestConfig(TAIKO_CONFIG_ENDPOINT);
}

void Config::requestConfig(const std::string& endpoint) {
    if (endpoint.empty()) return;
    // Added in 64 bits, since two large int32 values could overflow. Received at 1000 with an
    // interval of 3600, the next request goes out from 4601.
    if (static_cast<int64_t>(tk_receive_time) + tk_reget_time >= secondsSince1970()) return;
    engine::HttpClient::getInstance().post(endpoint, "ver=23&pf=1",
                                           [](const engine::HttpResponse& response) {
                                               // Looks the instance up when the answer arrives
                                               // instead of capturing this, which may have been
                                               // destroyed by then.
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

// The new values stay in memory until save() is called.
void Config::parseJson(const std::string& text) {
    cJSON* root = cJSON_Parse(text.c_str());
    if (!root) return;
    tk_receive_time = secondsSince1970();
    struct Entry {
        const char* key;
        int32_t* field;
    };
    const Entry entries[] = {{"ver_err", &tk_error_version},
                             {"reget", &tk_reget_time},
                             {"ad_select", &tk_ad_select},
                             {"ad_result", &tk_ad_result},
                             {"ad_wall", &tk_ad_wall}};
    for (const Entry& entry : entries) {
        // A key missing from the answer keeps its field's value. Numbers written as strings, such
        // as "7200", are accepted too.
        if (const cJSON* item = cJSON_GetObjectItem(root, entry.key)) *entry.field = cJSON_GetInt(item);
    }
    // The parsed tree belongs to this function; the fields hold plain integers, so nothing points
    // into it afterwards.
    cJSON_Delete(root);
}
