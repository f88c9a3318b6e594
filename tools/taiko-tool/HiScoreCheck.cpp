// Hi-score files that exist but that the game cannot read (their best results would be lost).

#include <cjson/cJSON.h>

#include <fstream>
#include <sstream>

#include "Checkers.h"

// Only ASCII capitals are folded, so "Song.TJHISCR" is accepted as well as "Song.tjhiscr".
bool acceptsHiScore(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name.ends_with(".tjhiscr");
}

bool checkHiScore(const std::filesystem::path& file, JsonWriter& out) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string problem;
    // Copying an empty file sets the fail bit on `bytes`, not on `in`, so this test still singles
    // out a file that failed to open and an empty one reaches the else branch.
    if (!in) {
        problem = "cannot be opened";
    } else {
        const std::string text = bytes.str();
        cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
        if (text.empty())
            problem = "is empty";
        else if (!root)
            problem = "is not valid JSON";
        else if (!cJSON_IsArray(cJSON_GetObjectItem(root, "hiscore")))
            problem = "has no \"hiscore\" array";
        // cJSON_Delete accepts null, so a failed parse needs no branch of its own.
        cJSON_Delete(root);
    }
    out.beginObject();
    out.key("path").string(file.string());
    out.key("readable").boolean(problem.empty());
    if (!problem.empty()) out.key("problem").string(problem);
    out.endObject();
    return problem.empty();
}
