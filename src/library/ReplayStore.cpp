/*
 * Keeps a folder of recorded plays down to the newest ones and the best of each course. The first
 * query or save scans the folder into a list of summaries, and later calls work on that list.
 * Saving numbers the play, writes its file, appends its entry and then prunes. The list must stay
 * sorted by sequence, because the next number, the choice of the newest plays and the earlier of
 * two equal scores are all taken from its order.
 */
#include "library/ReplayStore.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>

#include "play/ReplayFile.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "replay-";
constexpr const char* kSuffix = ".json";
// More files than this in the folder are not ours to read on the way to a course panel.
constexpr size_t kMaxScanned = 4096;

bool isReplayName(const std::string& name) {
    // The strict comparison refuses "replay-.json", which has nothing between prefix and suffix.
    return name.size() > std::string(kPrefix).size() + std::string(kSuffix).size() &&
           name.starts_with(kPrefix) && name.ends_with(kSuffix);
}

}  // namespace

ReplayStore::ReplayStore(std::string folder) : folder_(std::move(folder)) {}

void ReplayStore::scan() {
    if (scanned_) return;
    // Set before the work, so a folder that cannot be opened is not tried again by later calls.
    scanned_ = true;
    entries_.clear();
    if (folder_.empty()) return;
    std::error_code code;
    fs::directory_iterator it(folder_, code), end;
    size_t seen = 0;
    for (; !code && it != end && seen < kMaxScanned; it.increment(code)) {
        const std::string name = it->path().filename().string();
        if (!isReplayName(name) || !it->is_regular_file(code)) continue;
        ++seen;
        Replay replay;
        std::string error;
        // An unreadable file gets no entry, and since prune goes through entries only, it is never
        // deleted.
        if (!ReplayFile::readSummary(it->path().string(), replay, error)) continue;
        entries_.push_back(
            {it->path().string(), replay.chartPath, replay.course, replay.totals.score, replay.sequence});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.sequence != b.sequence ? a.sequence < b.sequence : a.file < b.file;
    });
}

const ReplayStore::Entry* ReplayStore::best(const std::string& chartPath, int32_t course) const {
    const Entry* found = nullptr;
    // Only a strictly higher score replaces the one found: of 900, 950, 950 the second is
    // returned. The pointer holds until entries_ changes.
    for (const Entry& entry : entries_)
        if (entry.chartPath == chartPath && entry.course == course && (!found || entry.score > found->score))
            found = &entry;
    return found;
}

std::string ReplayStore::save(Replay replay, std::string& error) {
    if (folder_.empty()) {
        error = "no data folder";
        return {};
    }
    scan();
    std::error_code code;
    fs::create_directories(folder_, code);
    // Counted on from the newest number, not from how many there are: with 3 and 7 left, the next
    // is 8.
    replay.sequence = entries_.empty() ? 1 : entries_.back().sequence + 1;
    if (replay.recordedAt == 0) replay.recordedAt = static_cast<int64_t>(std::time(nullptr));
    std::string file;
    // A name another run took meanwhile is not written over.
    for (;; ++replay.sequence) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%08d%s", kPrefix, replay.sequence, kSuffix);
        file = (fs::path(folder_) / name).string();
        if (!fs::exists(file, code)) break;
    }
    if (!ReplayFile::write(file, replay, error)) return {};
    // The new number is above the last entry's, so appending keeps the order without sorting. As
    // the newest entry it also survives the prune that follows.
    entries_.push_back({file, replay.chartPath, replay.course, replay.totals.score, replay.sequence});
    prune();
    return file;
}

void ReplayStore::prune() {
    // These are addresses of elements of entries_, so that vector must stay untouched until the
    // loop below has built its replacement.
    std::set<const Entry*> kept;
    // The size test keeps the unsigned subtraction from wrapping: 25 entries start at 5, 12 start
    // at 0.
    for (size_t i = entries_.size() > kLastKept ? entries_.size() - kLastKept : 0; i < entries_.size(); ++i)
        kept.insert(&entries_[i]);
    for (const Entry& entry : entries_) kept.insert(best(entry.chartPath, entry.course));
    std::vector<Entry> left;
    for (const Entry& entry : entries_) {
        if (kept.count(&entry)) {
            left.push_back(entry);
            continue;
        }
        // One that cannot be removed is still there, and still counts.
        std::error_code code;
        // A file that is already gone gives no error, so its entry is dropped as well.
        fs::remove(entry.file, code);
        if (code) left.push_back(entry);
    }
    entries_ = std::move(left);
}

std::optional<std::string> ReplayStore::bestFile(const std::string& chartPath, int32_t course) {
    scan();
    const Entry* entry = best(chartPath, course);
    if (!entry) return std::nullopt;
    return entry->file;
}

std::vector<std::string> ReplayStore::files() {
    scan();
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.file);
    return names;
}
