/*
 * Builds one constant table of settings on first use, then reads, writes, resets, copies, loads
 * and saves a Config through its entries. An entry reaches its value through a pointer to a Config
 * member or, for a group of integers, a pair of functions giving spans, and std::visit picks the
 * code for the kind held. The state lives in the caller's Config and key-value store; the table
 * itself does not change. Loading falls back on what Config already holds, so defaults have to be
 * in place first, and entries whose fallback reads another setting come after it in the table.
 */
#include "settings/SettingsTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/KeyCode.h"
#include "engine/KeyValueStore.h"
#include "settings/Config.h"

namespace {

// The member is a template argument, so neither lambda captures anything and both convert to the
// plain function pointers that IntArray holds. Any member that converts to a span of int32_t will
// do.
template <auto member>
IntArray intArray() {
    // The spans refer to the Config passed in and do not own its numbers, so they must not outlive
    // it. The second function gives read-only elements, which lets get, copy and save work on a
    // const Config.
    return {[](Config& config) { return std::span<int32_t>(config.*member); },
            [](const Config& config) { return std::span<const int32_t>(config.*member); }};
}

// Works only for capital letters, and relies on the letters having consecutive codes in KeyCode.
// For 'F' the distance from 'A' is 5, so the result is the code of A plus 5.
int32_t letterKey(char letter) {
    return static_cast<int32_t>(engine::KeyCode::A) + (letter - 'A');
}

// Position ties a text to its value here: "on" at 0 goes with 1 in kOnOffValues, "off" at 1 with
// 0. Reordering one list without the other would make the buttons choose the opposite. The table
// copies both lists, so settingsTable() must not be called from another file's static initialiser,
// which may run before they are built.
const std::vector<const char*> kOnOff = {"on", "off"};
// These are the same numbers get() returns for a bool field, so optionOf() can find the button of
// an on/off setting.
const std::vector<int32_t> kOnOffValues = {1, 0};

// Merges several lambdas into one object with all their call operators, so that overload
// resolution chooses the branch for the kind a variant holds. A branch naming the exact kind wins
// over a generic one taking auto, which therefore serves as the fallback.
template <class... Kinds>
struct Overload : Kinds... {
    using Kinds::operator()...;
};
// Lets Overload{...} work out its base classes from the lambdas, whose types have no names to
// write down.
template <class... Kinds>
Overload(Kinds...) -> Overload<Kinds...>;

// The order of entries matters beyond the page. tk_sound_engine and tk_combo_volume take their
// missing values from tk_scoreoffset and tk_se_volume, which must already be loaded, and
// tk_speed_value is shown in the row before it, so it has to follow tk_speed_type directly. The
// kind of each default must match its field exactly: 0.0f for a float, not 0, and false for a
// bool, or reset() throws. In a row of choices, options and values run in parallel.
std::vector<Setting> makeTable() {
    return {
        {.key = "tk_scoreoffset",
         .field = &Config::tk_scoreoffset,
         .initial = 0.0f,
         .limit = Limit::Offset,
         .row = {.kind = RowKind::Offset,
                 .titles = {"note_offset"},
                 .options = {"reset"},
                 .calibration = CalibrationMode::Sound}},
        {.key = "tk_sound_engine",
         .field = &Config::tk_sound_engine,
         .initial = 1,
         .limit = Limit::Offered,
         // Players who had tuned an offset before the engine choice existed stay on the simple player.
         .whenMissing = [](const Config& c) { return c.tk_scoreoffset == 0.0f ? 1 : 0; },
         .row = {.kind = RowKind::Choices,
                 .titles = {"sound_engine"},
                 .options = {"media_player", "open_sl"},
                 .values = {0, 1},
                 .width = 240,
                 .step = 260}},
        // A new folder rebuilds song select through its rescan.
        {.key = "tk_searchpath",
         .field = &Config::tk_searchpath,
         .initial = std::string("@init@"),
         .row = {.kind = RowKind::Folder,
                 .titles = {"read_folder"},
                 .options = {"inner_storage", "sd_card"},
                 .spaceBelow = 60}},
        {.key = "tk_taikosize",
         .field = &Config::tk_taikosize,
         .initial = 1,
         .limit = Limit::Offered,
         .row = {.kind = RowKind::Choices,
                 .titles = {"taiko_size"},
                 .options = {"small", "medium", "large", "largelarge"},
                 .values = {0, 1, 2, 3}}},
        {.key = "tk_taikoopacity",
         .field = &Config::tk_taikoopacity,
         .initial = 255,
         .limit = Limit::Nearest,
         .row = {.kind = RowKind::Choices,
                 .titles = {"taiko_opacity"},
                 .options = {"percent_0", "percent_50", "percent_100"},
                 .values = {0, 128, 255}}},
        {.key = "tk_taiko_sound",
         .field = &Config::tk_taiko_sound,
         .initial = true,
         .row =
             {.kind = RowKind::Choices, .titles = {"taiko_se"}, .options = kOnOff, .values = kOnOffValues}},
        {.key = "tk_auto_play",
         .field = &Config::tk_auto_play,
         .initial = false,
         .row =
             {.kind = RowKind::Choices, .titles = {"auto_play"}, .options = kOnOff, .values = kOnOffValues}},
        {.key = "tk_particle",
         .field = &Config::tk_particle,
         .initial = 1,
         .limit = Limit::Offered,
         .row = {.kind = RowKind::Choices,
                 .titles = {"particle"},
                 .options = {"nothing", "few", "normal"},
                 .values = {0, 1, 2}}},
        {.key = "tk_dancer_cache",
         .field = &Config::tk_dancer_cache,
         .initial = false,
         .row = {.kind = RowKind::Choices,
                 .titles = {"dancer_cache"},
                 .options = kOnOff,
                 .values = kOnOffValues,
                 .notes = {"dancer_info1", "dancer_info2"},
                 .alignInJapanese = true}},
        {.key = "tk_auto_resize",
         .field = &Config::tk_auto_resize,
         .initial = false,
         .row = {.kind = RowKind::Choices,
                 .titles = {"auto_resize"},
                 .options = kOnOff,
                 .values = kOnOffValues,
                 .notes = {"auto_resize_info"}}},
        {.key = "tk_judge",
         .field = intArray<&Config::tk_judge>(),
         .initial = std::vector<int32_t>{50, 150, 210},
         .limit = Limit::Range,
         .range = {1, 2000},
         .row = {.kind = RowKind::Judge,
                 .titles = {"judge"},
                 .options = {"great", "good", "bad"},
                 .notes = {"max2000ms"},
                 .spaceAbove = 10}},
        // A keyboard is always there on a desktop: F and J beat don, D and K katsu (left, right).
        {.key = "tk_gamePad",
         .field = intArray<&Config::tk_gamePad>(),
         .initial =
             std::vector<int32_t>{letterKey('F'), letterKey('J'), letterKey('D'), letterKey('K'), 0, 0, 0, 0},
         .row = {.kind = RowKind::Pads,
                 .titles = {"game_pad", "game_pad2"},
                 .options = {"don_left", "don_right", "katsu_left", "katsu_right"}}},
        {.key = "tk_speed_type",
         .field = &Config::tk_speed_type,
         .initial = 0,
         .limit = Limit::Offered,
         .row = {.kind = RowKind::Speed,
                 .titles = {"speed"},
                 .options = {"x_speed", "reg_speed"},
                 .values = {0, 1},
                 .step = 240,
                 .notes = {"push_speed"}}},
        {.key = "tk_speed_value",
         .field = &Config::tk_speed_value,
         .initial = 0,
         .limit = Limit::Range,
         .rangeFor = [](const Config& c) { return speedValueRange(c.tk_speed_type); },
         .row = {.kind = RowKind::InRowAbove}},
        {.key = "tk_turn",
         .field = &Config::tk_turn,
         .initial = false,
         .row = {.kind = RowKind::Choices, .titles = {"turn"}, .options = kOnOff, .values = kOnOffValues}},
        {.key = "tk_doron",
         .field = &Config::tk_doron,
         .initial = 0,
         .limit = Limit::Offered,
         .row = {.kind = RowKind::Choices,
                 .titles = {"doron"},
                 .options = {"off", "doron_e", "stealth"},
                 .values = {0, 1, 2},
                 .width = 130,
                 .step = 150}},
        {.key = "tk_shuffle",
         .field = &Config::tk_shuffle,
         .initial = 0,
         .limit = Limit::Offered,
         .row = {.kind = RowKind::Choices,
                 .titles = {"shuffle"},
                 .options = {"off", "50percent", "100percent"},
                 .values = {0, 1, 2}}},
        {.key = "tk_menu_keep",
         .field = &Config::tk_menu_keep,
         .initial = false,
         .row = {.kind = RowKind::Choices,
                 .titles = {"song_select"},
                 .options = {"every_close", "keep_select"},
                 .values = {0, 1},
                 .width = 150,
                 .step = 170}},
        {.key = "tk_song_order",
         .field = &Config::tk_song_order,
         .initial = 0,
         .limit = Limit::Offered,
         .rebuildsSongSelect = true,
         .row = {.kind = RowKind::Choices,
                 .titles = {"song_order"},
                 .options = {"readdir_order", "filename_order", "songname_order"},
                 .values = {0, 1, 2},
                 .width = 180,
                 .step = 200}},
        {.key = "tk_se_volume",
         .field = &Config::tk_se_volume,
         .initial = 100,
         .limit = Limit::Range,
         .range = {0, 100},
         .row = {.kind = RowKind::Volume, .titles = {"se_volume"}}},
        {.key = "tk_combo_volume",
         .field = &Config::tk_combo_volume,
         .initial = 100,
         .limit = Limit::Range,
         .range = {0, 100},
         // Players from before the combo volume existed keep hearing combos at their effect volume.
         .whenMissing = [](const Config& c) { return c.tk_se_volume; },
         .row = {.kind = RowKind::Volume, .titles = {"combo_volume"}}},
        {.key = "tk_music_volume",
         .field = &Config::tk_music_volume,
         .initial = 100,
         .limit = Limit::Range,
         .range = {0, 100},
         .row = {.kind = RowKind::Volume, .titles = {"bgm_volume"}}},
        {.key = "tk_scroll_minus",
         .field = &Config::tk_scroll_minus,
         .initial = false,
         .row = {.kind = RowKind::Choices,
                 .titles = {"scroll_minus"},
                 .options = kOnOff,
                 .values = kOnOffValues,
                 .notes = {"scroll_info1", "scroll_info2"}}},
        {.key = "tk_branch",
         .field = &Config::tk_branch,
         .initial = 0,
         .limit = Limit::Offered,
         .row = {.kind = RowKind::Choices,
                 .titles = {"branches"},
                 .options = {"branches_normal_only", "branches_switch"},
                 .values = {0, 1},
                 .width = 180,
                 .step = 200}},
        {.key = "tk_system_font",
         .field = &Config::tk_system_font,
         .initial = false,
         .rebuildsSongSelect = true,
         .row = {.kind = RowKind::Choices,
                 .titles = {"system_font"},
                 .options = kOnOff,
                 .values = kOnOffValues}},
        // Texts already on screen keep their language, so a new one needs a new song select too.
        {.key = "tk_text_language",
         .field = &Config::tk_text_language,
         .initial = Config::kFollowDesktop,
         .rebuildsSongSelect = true,
         .shownAs = &Config::languageOf,
         .row = {.kind = RowKind::Language,
                 .titles = {"language"},
                 .options = {"language_system", "language_ja", "language_en", "language_zh", "language_ko"},
                 .values = {Config::kFollowDesktop, Config::kJapanese, Config::kEnglish, Config::kChinese,
                            Config::kKorean},
                 .width = 130}},
        {.key = "tk_hit_error_bar",
         .field = &Config::tk_hit_error_bar,
         .initial = true,
         .row = {.kind = RowKind::Choices,
                 .titles = {"hit_error_bar"},
                 .options = kOnOff,
                 .values = kOnOffValues}},
        // Notes drawn earlier or later than they are judged, for a display that shows late.
        {.key = "tk_display_offset",
         .field = &Config::tk_display_offset,
         .initial = 0,
         .limit = Limit::Range,
         .range = {-500, 500},
         .row = {.kind = RowKind::Choices,
                 .titles = {"display_offset"},
                 .options = {"offset_m40", "offset_m20", "offset_m10", "offset_0", "offset_p10", "offset_p20",
                             "offset_p40"},
                 .values = {-40, -20, -10, 0, 10, 20, 40},
                 .width = 100,
                 .step = 110,
                 .spaceBelow = 60,
                 .calibration = CalibrationMode::Picture}},
        {.key = "tk_frame_rate",
         .field = &Config::tk_frame_rate,
         .initial = Config::kFollowDisplay,
         .limit = Limit::Offered,
         .row = {.kind = RowKind::Choices,
                 .titles = {"frame_rate"},
                 .options = {"frame_rate_display", "fps_60", "fps_120", "fps_144", "fps_240",
                             "frame_rate_unlimited"},
                 .values = {Config::kFollowDisplay, 60, 120, 144, 240, Config::kUnlimited},
                 .width = 110,
                 .step = 120}},
        // The sound device is opened at start-up: a new size counts from the next start.
        {.key = "tk_audio_buffer",
         .field = &Config::tk_audio_buffer,
         .initial = 256,
         .limit = Limit::Nearest,
         .row = {.kind = RowKind::Choices,
                 .titles = {"audio_buffer"},
                 .options = {"buffer_256", "buffer_512", "buffer_1024"},
                 .values = {256, 512, 1024},
                 .width = 110,
                 .step = 120}},
        {.key = "tk_language", .field = &Config::tk_language, .initial = 9},
        // Kept from the remote configuration.
        {.key = "tk_error_version", .field = &Config::tk_error_version, .initial = 0},
        {.key = "tk_receive_time", .field = &Config::tk_receive_time, .initial = 0},
        {.key = "tk_reget_time", .field = &Config::tk_reget_time, .initial = 3600},
        {.key = "tk_version_notice_time", .field = &Config::tk_version_notice_time, .initial = 0},
        {.key = "tk_ad_select", .field = &Config::tk_ad_select, .initial = 30},
        {.key = "tk_ad_result", .field = &Config::tk_ad_result, .initial = 10},
        {.key = "tk_ad_wall", .field = &Config::tk_ad_wall, .initial = 90},
        {.key = "tk_last_chart", .field = &Config::tk_last_chart, .initial = std::string()},
        {.key = "tk_last_course",
         .field = &Config::tk_last_course,
         .initial = 0,
         .limit = Limit::Range,
         .range = {0, 5}},
    };
}

// The number follows the key with no separator: element 2 of "tk_judge" is stored as "tk_judge2".
// No other setting may use such a name as its key, and changing the form would leave values
// already stored under the old names unread.
std::string elementKey(const char* key, std::size_t element) {
    return key + std::to_string(element);
}

}  // namespace

const std::vector<Setting>& settingsTable() {
    // Built once, at the first call, and never changed afterwards, so references to entries and
    // their indices stay valid for the rest of the run.
    static const std::vector<Setting> table = makeTable();
    return table;
}

// Compares the characters, not the pointers, walking the table from the front. Callers get a
// reference without having to test for failure, so pass only keys known to be in the table; a key
// read from outside would end the program if it were unknown.
const Setting& findSetting(std::string_view key) {
    for (const Setting& setting : settingsTable()) {
        if (key == setting.key) return setting;
    }
    // A string_view need not end in a zero byte, so its length is passed as the precision, which
    // printf expects as an int.
    std::fprintf(stderr, "no setting %.*s\n", int(key.size()), key.data());
    std::abort();
}

std::size_t settingIndex(std::string_view key) {
    // Subtracting pointers is valid because findSetting returns a reference into this same vector,
    // not a copy. With the present order "tk_scoreoffset" gives 0 and "tk_searchpath" 2; inserting
    // an entry shifts those behind it, so an index should not be stored between versions of the
    // table.
    return std::size_t(&findSetting(key) - settingsTable().data());
}

int settingsRowCount() {
    int rows = 0;
    // Titles are counted, not entries: tk_gamePad has two and adds two lines, while tk_speed_value
    // and the entries without a row have none and add nothing.
    for (const Setting& setting : settingsTable()) rows += int(setting.row.titles.size());
    return rows;
}

// Both ends are allowed values, so type 0 has four and any other type sixteen. A value of 9 fits
// type 1 but lies outside type 0, which is why the range of tk_speed_value has to be asked for
// again whenever the type changes.
IntRange speedValueRange(int32_t type) {
    return type == 0 ? IntRange{0, 3} : IntRange{0, 15};
}

// `element` counts only for an IntArray and is not checked: it must be below the group's size, 3
// for tk_judge and 8 for tk_gamePad by their defaults. A float or string setting gives 0, which
// says nothing about its real value.
int32_t Setting::get(const Config& config, std::size_t element) const {
    // std::visit needs the same return type from every branch, hence the explicit int32_t in the
    // bool branch and in the fallback.
    return std::visit(
        Overload{[&](int32_t Config::*m) { return config.*m; },
                 [&](bool Config::*m) { return int32_t(config.*m ? 1 : 0); },
                 [&](IntArray a) { return a.in(config)[element]; }, [](auto) { return int32_t(0); }},
        field);
}

// Stores the number as it comes, without applying the setting's limit, so the caller passes a
// value already in range. For an on/off setting anything but 0 means on. A float or string setting
// is left untouched, without any report, and `element` must lie inside the group as for get().
void Setting::set(Config& config, int32_t value, std::size_t element) const {
    std::visit(Overload{[&](int32_t Config::*m) { config.*m = value; },
                        [&](bool Config::*m) { config.*m = value != 0; },
                        [&](IntArray a) { a.of(config)[element] = value; }, [](auto) {}},
               field);
}

// An allowed value may still have no button: tk_display_offset accepts 15, which none of its
// choices offers, so the answer is −1 and must not be used as an index.
int Setting::optionOf(int32_t value) const {
    // The position in `values` serves as the button number because `options` has the same order.
    // For tk_display_offset, 10 is found at position 4, the place of "offset_p10". Were a value
    // listed twice, the first would be taken.
    auto found = std::find(row.values.begin(), row.values.end(), value);
    return found == row.values.end() ? -1 : int(found - row.values.begin());
}

// Puts the default into this one field and leaves the rest of Config alone. It does not look at
// whenMissing, which matters only when loading.
void Setting::reset(Config& config) const {
    std::visit(Overload{[&](IntArray a) {
                            const auto& values = std::get<std::vector<int32_t>>(initial);
                            // Copies as many numbers as the default lists, without comparing
                            // lengths. A longer list than the field would write past its end, and
                            // a shorter one would leave the last elements as they were.
                            std::ranges::copy(values, a.of(config).begin());
                        },
                        [&](auto Config::*m) {
                            using Kind = std::remove_reference_t<decltype(config.*m)>;
                            // Kind is the field's own type with the reference removed, so std::get
                            // asks for precisely that alternative. It converts nothing: an int32_t
                            // default on a float field throws std::bad_variant_access.
                            config.*m = std::get<Kind>(initial);
                        }},
               field);
}

// Carries over one setting of whatever kind, strings and whole groups included, where get() and
// set() would handle only integers and on/off. No limit is applied on the way.
void Setting::copy(const Config& from, Config& to) const {
    std::visit(Overload{[&](IntArray a) { std::ranges::copy(a.in(from), a.of(to).begin()); },
                        [&](auto Config::*m) { to.*m = from.*m; }},
               field);
}

// A key the store lacks keeps what Config holds, so the defaults are normally put in with reset()
// beforehand. Values are taken as stored; fitting them to the setting's limit is a separate step.
void Setting::load(Config& config, engine::KeyValueStore& store) const {
    std::visit(Overload{[&](int32_t Config::*m) {
                            // whenMissing is consulted for int32_t fields only, and runs even when
                            // the key is stored, since the fallback is worked out before the call.
                            // It reads settings loaded earlier: with tk_se_volume stored as 60 and
                            // no tk_combo_volume, the combo volume becomes 60 instead of its
                            // default 100. Were the combo entry loaded first, it would see the
                            // effect volume from before loading.
                            config.*m =
                                store.getIntegerForKey(key, whenMissing ? whenMissing(config) : config.*m);
                        },
                        [&](bool Config::*m) { config.*m = store.getBoolForKey(key, config.*m); },
                        [&](float Config::*m) { config.*m = store.getFloatForKey(key, config.*m); },
                        [&](std::string Config::*m) { config.*m = store.getStringForKey(key, config.*m); },
                        [&](IntArray a) {
                            std::span<int32_t> values = a.of(config);
                            // Each element falls back by itself, so a partly stored group mixes
                            // both sources: with the defaults 50, 150, 210 in place and only
                            // "tk_judge0" stored as 40, the result is 40, 150, 210.
                            for (std::size_t i = 0; i < values.size(); ++i)
                                values[i] = store.getIntegerForKey(elementKey(key, i), values[i]);
                        }},
               field);
}

// Writes the value even when it equals the default. From then on the key exists, so a later load
// from that store no longer uses whenMissing: a combo volume once saved stops following the effect
// volume.
void Setting::save(const Config& config, engine::KeyValueStore& store) const {
    // Each kind goes through the setter that matches the getter in load(); the two lists of
    // branches have to be changed together.
    std::visit(Overload{[&](int32_t Config::*m) { store.setIntegerForKey(key, config.*m); },
                        [&](bool Config::*m) { store.setBoolForKey(key, config.*m); },
                        [&](float Config::*m) { store.setFloatForKey(key, config.*m); },
                        [&](std::string Config::*m) { store.setStringForKey(key, config.*m); },
                        [&](IntArray a) {
                            std::span<const int32_t> values = a.in(config);
                            // Uses the same elementKey() names as load(), one store entry per
                            // element; nothing is written under the bare key.
                            for (std::size_t i = 0; i < values.size(); ++i)
                                store.setIntegerForKey(elementKey(key, i), values[i]);
                        }},
               field);
}
