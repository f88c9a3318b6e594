/*
 * Keeps an ordered list of chart paths in memory and carries it to and from a JSON file. Loading
 * goes through parse and saving through format, while the calls that change the list touch memory
 * alone, so a change reaches the disk only with the next save. An empty file name switches the
 * disk off: loading gives an empty list and saving returns false. Additions at the end push out
 * the first entry and additions at the front push out the last, so which end is the oldest depends
 * on the call that feeds the list.
 */
#include "library/ChartMarks.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "chart/Tja.h"
#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"

namespace {

// A list of a few hundred paths is far below this; anything larger is not ours.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

}  // namespace

ChartMarks::ChartMarks(std::string file, size_t limit) : file_(std::move(file)), limit_(limit) {}

std::string ChartMarks::format(const std::vector<Entry>& entries) {
    JsonPtr root(cJSON_CreateObject(), cJSON_Delete);
    cJSON* charts = cJSON_AddArrayToObject(root.get(), "charts");
    for (const Entry& entry : entries) {
        cJSON* item = cJSON_CreateObject();
        cJSON_AddStringToObject(item, "path", entry.path.c_str());
        // A course of -1 is left out of the object, and parse gives -1 back where the key is
        // missing, so the two agree.
        if (entry.course >= 0) cJSON_AddNumberToObject(item, "course", entry.course);
        cJSON_AddItemToArray(charts, item);
    }
    char* text = cJSON_PrintUnformatted(root.get());
    std::string bytes = text ? text : "";
    cJSON_free(text);
    return bytes + "\n";
}

bool ChartMarks::parse(const std::string& bytes, std::vector<Entry>& entries) {
    entries.clear();
    JsonPtr root(cJSON_ParseWithLength(bytes.data(), bytes.size()), cJSON_Delete);
    const cJSON* charts = root ? cJSON_GetObjectItemCaseSensitive(root.get(), "charts") : nullptr;
    // cJSON_IsArray is false for null, so bytes that are no JSON, a missing "charts" and one of
    // another type all end here.
    if (!cJSON_IsArray(charts)) return false;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, charts) {
        const cJSON* path = cJSON_GetObjectItemCaseSensitive(item, "path");
        // One bad entry refuses the whole list. The entries read before it are still in the vector
        // then, which is why load clears it again.
        if (!cJSON_IsString(path) || !*path->valuestring) return false;
        Entry entry{path->valuestring, -1};
        const cJSON* course = cJSON_GetObjectItemCaseSensitive(item, "course");
        // The range is tested on the double, since casting one that does not fit an int is
        // undefined. A course out of range leaves -1 and keeps the entry; a fraction such as 0.5
        // is cut to 0.
        if (cJSON_IsNumber(course) && course->valuedouble >= 0 && course->valuedouble < CourseKind::Count)
            entry.course = int(course->valuedouble);
        entries.push_back(std::move(entry));
    }
    return true;
}

void ChartMarks::load() {
    entries_.clear();
    if (file_.empty()) return;
    engine::ReadFailure failure = engine::ReadFailure::None;
    const std::optional<std::string> bytes = engine::readFile(file_, kMaxFileBytes, &failure);
    if (!bytes) {
        // Any failure but a missing file moves the file away, so that a later save does not write
        // over it.
        if (failure != engine::ReadFailure::Missing) setAside();
        return;
    }
    if (!parse(*bytes, entries_)) {
        entries_.clear();
        setAside();
        return;
    }
    if (limit_ > 0 && entries_.size() > limit_) entries_.resize(limit_);
}

bool ChartMarks::save() const {
    if (file_.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), error);
    if (engine::writeFileAtomically(file_, format(entries_))) return true;
    std::fprintf(stderr, "taiko: %s could not be written\n", file_.c_str());
    return false;
}

void ChartMarks::setAside() const {
    // The first free name, so an earlier damaged file is never replaced.
    namespace fs = std::filesystem;
    std::string aside = file_ + ".broken";
    std::error_code error;
    // symlink_status looks at the name itself, so a link whose target is gone counts as taken too.
    // The names tried end in .broken, .broken.2, .broken.3 and so on.
    for (int n = 2; fs::symlink_status(aside, error).type() != fs::file_type::not_found; ++n)
        aside = file_ + ".broken." + std::to_string(n);
    fs::rename(file_, aside, error);
    if (error)
        std::fprintf(stderr, "taiko: %s cannot be read and could not be moved aside (%s)\n", file_.c_str(),
                     error.message().c_str());
    else
        std::fprintf(stderr, "taiko: %s cannot be read: kept as %s, starting with an empty list\n",
                     file_.c_str(), aside.c_str());
}

bool ChartMarks::contains(const std::string& path) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
}

bool ChartMarks::toggle(const std::string& path) {
    const auto listed =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
    if (listed != entries_.end()) {
        entries_.erase(listed);
        return false;
    }
    entries_.push_back({path, -1});
    // One entry was added, so dropping one is enough: with a limit of 2, adding c to a, b leaves
    // b, c.
    if (limit_ > 0 && entries_.size() > limit_) entries_.erase(entries_.begin());
    return true;
}

void ChartMarks::pushFront(const Entry& entry) {
    // Erasing first moves a listed chart instead of doubling it: b put into a, b, c gives b, a, c
    // with the new course. The argument must not refer into this list, because erasing shifts its
    // elements.
    std::erase_if(entries_, [&](const Entry& e) { return e.path == entry.path; });
    entries_.insert(entries_.begin(), entry);
    if (limit_ > 0 && entries_.size() > limit_) entries_.resize(limit_);
}
