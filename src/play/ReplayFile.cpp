/*
 * Writes a replay as one line of JSON and reads it back, checking each value before it is used.
 * format() and parse() work on text alone, while read(), readSummary() and write() add the file
 * access around them. While parsing, a Reader keeps the first failure and turns later lookups into
 * empty results, so most fields are read without a check after each. readSummary() relies on
 * format() putting the hits last and printing without spaces.
 */
#include "play/ReplayFile.h"

#include <cjson/cJSON.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Songs of one dan course; a hit of a song beyond them belongs to no play.
constexpr double kMaxSong = 1000.0;

// cJSON keeps numbers as doubles, which hold every int32_t and uint32_t exactly.
cJSON* addInt(cJSON* object, const char* key, double value) {
    return cJSON_AddNumberToObject(object, key, value);
}

// cJSON writes a double that reads back within a few units of its last place; the clocks must
// read back to the bit, so they are written with all 17 digits.
cJSON* exactNumber(double value) {
    // Enough for the longest result: sign, digit, point, 16 digits and an exponent such as e-308
    // make 24 characters and the closing zero.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    // A raw item is printed as it stands, without quotes, so it reads back as an ordinary number:
    // 0.1 is written as 0.10000000000000001.
    return cJSON_CreateRaw(text);
}

// Reading: each lookup fails with the key's name so the message says what is wrong.
class Reader {
  public:
    // Writes into the caller's string, which must outlive the reader and is left alone while
    // nothing fails.
    explicit Reader(std::string& error) : error_(error) {}

    // Returns null after any earlier failure too, even when the key is there, so a non-null result
    // also means that everything read so far was good.
    const cJSON* item(const cJSON* object, const char* key, cJSON_bool (*is)(const cJSON*),
                      const char* what) {
        const cJSON* found = cJSON_GetObjectItemCaseSensitive(object, key);
        if (!found || !is(found)) fail(std::string("\"") + key + "\" is missing or not " + what);
        return ok_ ? found : nullptr;
    }
    // Both bounds are allowed values. A failure gives 0, which callers may store, since parse()
    // returns false in the end.
    double number(const cJSON* object, const char* key, double low, double high) {
        const cJSON* found = item(object, key, cJSON_IsNumber, "a number");
        if (!found) return 0.0;
        const double value = found->valuedouble;
        if (!std::isfinite(value) || value < low || value > high)
            fail(std::string("\"") + key + "\" is out of range");
        return ok_ ? value : 0.0;
    }
    // The bounds given must lie within int32_t, because the cast relies on them. 3.0 is accepted
    // as 3, while 3.5 is refused.
    int32_t integer(const cJSON* object, const char* key, double low, double high) {
        const double value = number(object, key, low, high);
        if (ok_ && value != std::trunc(value)) fail(std::string("\"") + key + "\" is not a whole number");
        return ok_ ? static_cast<int32_t>(value) : 0;
    }
    bool boolean(const cJSON* object, const char* key) {
        const cJSON* found = item(object, key, cJSON_IsBool, "true or false");
        return found && cJSON_IsTrue(found);
    }
    std::string text(const cJSON* object, const char* key) {
        const cJSON* found = item(object, key, cJSON_IsString, "a text");
        return found ? found->valuestring : std::string();
    }
    // Only the first reason is kept; what fails after it is often just a consequence.
    void fail(const std::string& why) {
        if (ok_) error_ = why;
        ok_ = false;
    }
    bool ok() const { return ok_; }

  private:
    std::string& error_;
    bool ok_ = true;
};

std::string tooLarge() {
    return "larger than " + std::to_string(ReplayFile::kMaxBytes / (1024 * 1024)) + " MiB";
}

// SHA-256 is 32 bytes, so 64 hex digits. Upper case is refused, which leaves each hash a single
// spelling to compare.
bool isHexHash(const std::string& text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string ReplayFile::format(const Replay& replay) {
    // Owns the whole tree: every item added below is freed with the root.
    JsonPtr root(cJSON_CreateObject(), cJSON_Delete);
    cJSON* r = root.get();
    addInt(r, "version", Replay::kVersion);
    cJSON_AddStringToObject(r, "chart", replay.chartPath.c_str());
    cJSON_AddStringToObject(r, "hash", replay.chartHash.c_str());
    cJSON_AddStringToObject(r, "title", replay.title.c_str());
    addInt(r, "course", replay.course);
    addInt(r, "recordedAt", static_cast<double>(replay.recordedAt));
    addInt(r, "sequence", replay.sequence);

    const ReplaySettings& s = replay.settings;
    cJSON* settings = cJSON_AddObjectToObject(r, "settings");
    cJSON* judge = cJSON_AddArrayToObject(settings, "judge");
    for (int32_t window : s.judge) cJSON_AddItemToArray(judge, cJSON_CreateNumber(window));
    // Written to the last bit like the clocks, because it is a fraction of a second that shifts
    // the timing.
    cJSON_AddItemToObject(settings, "scoreOffset", exactNumber(s.scoreOffset));
    addInt(settings, "displayOffset", s.displayOffset);
    addInt(settings, "speedType", s.speedType);
    addInt(settings, "speedValue", s.speedValue);
    cJSON_AddBoolToObject(settings, "turn", s.turn);
    addInt(settings, "shuffle", s.shuffle);
    addInt(settings, "shuffleSeed", s.shuffleSeed);
    cJSON_AddBoolToObject(settings, "scrollMinus", s.scrollMinus);
    addInt(settings, "branch", s.branch);

    const ReplayTotals& t = replay.totals;
    cJSON* totals = cJSON_AddObjectToObject(r, "totals");
    addInt(totals, "score", t.score);
    addInt(totals, "great", t.great);
    addInt(totals, "good", t.good);
    addInt(totals, "bad", t.bad);
    addInt(totals, "rolls", t.rolls);
    addInt(totals, "maxCombo", t.maxCombo);
    addInt(totals, "gauge", t.gauge);
    addInt(totals, "crown", t.crown);

    // Must stay the last key: readSummary() cuts the text here, and a key added after it would be
    // lost to summaries.
    cJSON* inputs = cJSON_AddArrayToObject(r, "inputs");
    for (const ReplayInput& input : replay.inputs) {
        // A hit is a short list without keys, as there may be thousands of them: [1,1234.5,0,0,87]
        // is side code 1 at clock 1234.5 in song 0, with the clock running, before frame 87.
        // parse() expects these five in this order.
        cJSON* hit = cJSON_CreateArray();
        cJSON_AddItemToArray(hit, cJSON_CreateNumber(sideCode(input.side)));
        cJSON_AddItemToArray(hit, exactNumber(input.clock));
        cJSON_AddItemToArray(hit, cJSON_CreateNumber(input.song));
        cJSON_AddItemToArray(hit, cJSON_CreateNumber(input.standing ? 1 : 0));
        cJSON_AddItemToArray(hit, cJSON_CreateNumber(static_cast<double>(input.frame)));
        cJSON_AddItemToArray(inputs, hit);
    }
    // Printed without spaces, which readSummary() needs to find the start of the hits by plain
    // text search.
    char* text = cJSON_PrintUnformatted(r);
    std::string bytes = text ? text : "";
    cJSON_free(text);
    return bytes + "\n";
}

bool ReplayFile::parse(std::string_view bytes, Replay& replay, std::string& error) {
    // Checked here as well as in read(), since parse() also takes text that did not come from a
    // file.
    if (bytes.size() > kMaxBytes) {
        error = tooLarge();
        return false;
    }
    // Parsed by length, because a string_view need not end in a zero byte.
    JsonPtr root(cJSON_ParseWithLength(bytes.data(), bytes.size()), cJSON_Delete);
    if (!root || !cJSON_IsObject(root.get())) {
        error = "not a replay (no JSON object)";
        return false;
    }
    Reader in(error);
    const cJSON* r = root.get();
    const int32_t version = in.integer(r, "version", 0, std::numeric_limits<int32_t>::max());
    // Another version ends the reading at once, before its other fields are judged by this
    // version's rules. When the version itself is missing, the reader keeps that failure and the
    // function returns false further down.
    if (in.ok() && version != Replay::kVersion) {
        error = "version " + std::to_string(version) + " (this game reads version " +
                std::to_string(Replay::kVersion) + ")";
        return false;
    }
    // From here on the caller's replay is overwritten; after a failure it may be partly filled, so
    // it counts only when the result is true.
    replay = Replay{};
    replay.chartPath = in.text(r, "chart");
    replay.chartHash = in.text(r, "hash");
    if (in.ok() && !isHexHash(replay.chartHash)) in.fail("\"hash\" is not a SHA-256 in hex");
    replay.title = in.text(r, "title");
    replay.course = in.integer(r, "course", 0, 6);
    // Read as a double because it does not fit int32_t. Up to 1e15 a double still holds every
    // whole number, so the value is exact.
    replay.recordedAt = static_cast<int64_t>(in.number(r, "recordedAt", 0, 1e15));
    replay.sequence = in.integer(r, "sequence", 0, std::numeric_limits<int32_t>::max());

    const cJSON* settings = in.item(r, "settings", cJSON_IsObject, "an object");
    if (settings) {
        ReplaySettings& s = replay.settings;
        const cJSON* judge = in.item(settings, "judge", cJSON_IsArray, "a list");
        if (judge && cJSON_GetArraySize(judge) != 3) in.fail("\"judge\" does not hold three windows");
        // Stops at the first bad window. It also does not run when "judge" was missing, as that
        // has already failed the reader.
        for (int i = 0; in.ok() && i < 3; ++i) {
            const cJSON* window = cJSON_GetArrayItem(judge, i);
            // List entries have no key for the Reader to look up, so they are checked by hand. The
            // type comes first, which also covers a null item.
            if (!cJSON_IsNumber(window) || window->valuedouble < 1 || window->valuedouble > 10000 ||
                window->valuedouble != std::trunc(window->valuedouble))
                in.fail("\"judge\" holds a window that is no whole number of ms from 1 to 10000");
            else
                s.judge[i] = static_cast<int32_t>(window->valuedouble);
        }
        s.scoreOffset = in.number(settings, "scoreOffset", -1e6, 1e6);
        s.displayOffset = in.integer(settings, "displayOffset", -1e6, 1e6);
        s.speedType = in.integer(settings, "speedType", 0, 100);
        s.speedValue = in.integer(settings, "speedValue", -1e6, 1e6);
        s.turn = in.boolean(settings, "turn");
        s.shuffle = in.integer(settings, "shuffle", 0, 100);
        // Read with number() because seeds above 2147483647 do not fit the int32_t of integer().
        s.shuffleSeed = static_cast<uint32_t>(in.number(settings, "shuffleSeed", 0, 4294967295.0));
        s.scrollMinus = in.boolean(settings, "scrollMinus");
        s.branch = in.integer(settings, "branch", 0, 1);
    }
    const cJSON* totals = in.item(r, "totals", cJSON_IsObject, "an object");
    if (totals) {
        constexpr double kMax = std::numeric_limits<int32_t>::max();
        ReplayTotals& t = replay.totals;
        t.score = in.integer(totals, "score", 0, kMax);
        t.great = in.integer(totals, "great", 0, kMax);
        t.good = in.integer(totals, "good", 0, kMax);
        t.bad = in.integer(totals, "bad", 0, kMax);
        t.rolls = in.integer(totals, "rolls", 0, kMax);
        t.maxCombo = in.integer(totals, "maxCombo", 0, kMax);
        t.gauge = in.integer(totals, "gauge", 0, 100);
        t.crown = in.integer(totals, "crown", 0, 10);
    }
    const cJSON* inputs = in.item(r, "inputs", cJSON_IsArray, "a list");
    // Settles every failure gathered above. Past this point `inputs` is known to be a list and not
    // null.
    if (!in.ok()) return false;
    const size_t count = static_cast<size_t>(cJSON_GetArraySize(inputs));
    // Checked before reserve(), so that the count in a file cannot ask for an unbounded amount of
    // memory.
    if (count > kMaxInputs) {
        error = "more than " + std::to_string(kMaxInputs) + " hits";
        return false;
    }
    replay.inputs.reserve(count);
    const cJSON* hit = nullptr;
    size_t number = 0;
    cJSON_ArrayForEach(hit, inputs) {
        // Counted from 1 for the messages, so the first hit is "hit 1".
        ++number;
        const cJSON* side = cJSON_GetArrayItem(hit, 0);
        const cJSON* clock = cJSON_GetArrayItem(hit, 1);
        const cJSON* song = cJSON_GetArrayItem(hit, 2);
        const cJSON* standing = cJSON_GetArrayItem(hit, 3);
        const cJSON* frame = cJSON_GetArrayItem(hit, 4);
        // The order matters: each entry is known to be a number before its value is read, and a
        // list that is too short gives null entries, which fail that test. Comparing the side's
        // double with its int refuses 2.5, which would otherwise pass as 2. Song numbers run from
        // 0 to 999.
        const bool good = cJSON_IsArray(hit) && cJSON_GetArraySize(hit) == 5 && cJSON_IsNumber(side) &&
                          cJSON_IsNumber(clock) && cJSON_IsNumber(song) &&
                          isDrumSide(static_cast<DrumSide>(side->valueint)) &&
                          side->valuedouble == side->valueint && std::isfinite(clock->valuedouble) &&
                          song->valuedouble >= 0 && song->valuedouble < kMaxSong &&
                          song->valuedouble == std::trunc(song->valuedouble) && cJSON_IsNumber(standing) &&
                          (standing->valuedouble == 0 || standing->valuedouble == 1) &&
                          cJSON_IsNumber(frame) && frame->valuedouble >= 0 && frame->valuedouble <= 1e15 &&
                          frame->valuedouble == std::trunc(frame->valuedouble);
        if (!good) {
            error = "hit " + std::to_string(number) +
                    " is not [side 1 to 4, clock, song, standing 0 or 1, frame]";
            return false;
        }
        ReplayInput input{static_cast<DrumSide>(side->valueint), clock->valuedouble,
                          static_cast<int32_t>(song->valuedouble), standing->valuedouble == 1,
                          static_cast<int64_t>(frame->valuedouble)};
        // The songs of a dan course are played one after another.
        if (!replay.inputs.empty() && input.song < replay.inputs.back().song) {
            // Hits of songs 0, 0, 1, 0 fail at hit 4, while repeats of one song are fine.
            // ReplayFeed walks the list once and skips hits of a song that is over, so a hit out
            // of order would never be played.
            error = "hit " + std::to_string(number) + " belongs to a song before the one it follows";
            return false;
        }
        replay.inputs.push_back(input);
    }
    return true;
}

bool ReplayFile::read(const std::string& path, Replay& replay, std::string& error) {
    engine::ReadFailure failure = engine::ReadFailure::None;
    // Only a regular file is read: a device or FIFO given as a replay would never end.
    const std::optional<std::string> bytes = engine::readFile(path, kMaxBytes, &failure);
    if (!bytes) {
        // The last case takes every remaining reason, which is a path that is no regular file.
        error = failure == engine::ReadFailure::TooLarge     ? tooLarge()
                : failure == engine::ReadFailure::Missing    ? "cannot be read (no such file)"
                : failure == engine::ReadFailure::Unreadable ? "cannot be read"
                                                             : "cannot be read (not a file)";
        return false;
    }
    return parse(*bytes, replay, error);
}

// Reads all but the hits, for listing many replays without parsing thousands of entries each. The
// hits themselves are not checked here; read() does that.
bool ReplayFile::readSummary(const std::string& path, Replay& replay, std::string& error) {
    // The hits come last; what is before them is a few hundred bytes.
    constexpr size_t kHead = 64 * 1024;
    std::ifstream in(path, std::ios::binary);
    std::string head(kHead, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than 64 KiB ends the read early, so the buffer is cut to what arrived. If the
    // file could not be opened, that is nothing, and the search below fails.
    head.resize(static_cast<size_t>(in.gcount()));
    // Cannot match inside the title or the path, because JSON writes a quote within a text as \".
    const size_t inputs = head.find(",\"inputs\":[");
    if (inputs == std::string::npos) {
        // Taken for a missing file, one with spaces between its items, or one whose hits start
        // beyond the first 64 KiB. read() then gives the full result or the reason it failed.
        if (!read(path, replay, error)) return false;
        // Leaves the same outcome as the short way: everything but the hits.
        replay.inputs.clear();
        return true;
    }
    head.resize(inputs);
    // Closes the cut text with an empty list and the root's brace, so parse() sees a complete
    // replay and applies its usual checks to the rest.
    head += ",\"inputs\":[]}";
    return parse(head, replay, error);
}

bool ReplayFile::write(const std::string& path, const Replay& replay, std::string& error) {
    // The whole text is made in memory before the file is touched.
    if (engine::writeFileAtomically(path, format(replay))) return true;
    error = std::strerror(errno);
    return false;
}
