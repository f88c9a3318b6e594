// Arbitrary bytes as the settings file: loaded into the settings, saved, and loaded again. A file
// the store cannot take is moved aside; what the save writes must always read back cleanly.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzFiles.h"
#include "engine/KeyValueStore.h"
#include "settings/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzzPath("config/settings.json");
    std::error_code error;
    std::filesystem::remove(path + ".broken", error);
    if (!writeFuzzFile(path, data, size)) return 0;
    auto& store = engine::KeyValueStore::getInstance();
    store.setFilePath(path);
    Config::getInstance()->load();
    const bool saved = Config::getInstance()->save();
    Config::destroyInstance();

    std::filesystem::remove(path + ".broken", error);
    store.setFilePath(path);
    if (saved && std::filesystem::exists(path + ".broken", error)) std::abort();
    return 0;
}
