#pragma once
// Every stored setting as one entry: its key, where Config holds it, its default, the values it
// may take and the settings row that shows it. Loading, saving, the range checks and the settings
// page all walk this table, so a new setting is one entry (and the texts of its row).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/CalibrationSession.h"

class Config;

namespace engine {
class KeyValueStore;
}

/// A fixed group of integer settings, stored under the key followed by 0, 1, ...
struct IntArray {
    std::span<int32_t> (*of)(Config& config);
    std::span<const int32_t> (*in)(const Config& config);
};
using SettingField =
    std::variant<int32_t Config::*, bool Config::*, float Config::*, std::string Config::*, IntArray>;
/// A default, of the same kind as the field (a list for an IntArray).
using SettingValue = std::variant<int32_t, bool, float, std::string, std::vector<int32_t>>;

struct IntRange {
    int32_t min = 0;
    int32_t max = 0;
};

/// How a stored value is brought into range when loaded.
enum class Limit {
    None,
    Range,    // clamped into `range`, or into what `rangeFor` says
    Offered,  // clamped between the smallest and the largest value the row offers
    Nearest,  // the nearest value the row offers
    Offset,   // a timing offset: within ±kMaxOffsetSeconds, 0 when no number
};

/// How the settings page shows a setting.
enum class RowKind {
    None,        // not on the page
    Choices,     // one button per offered value
    Language,    // choices named in their own languages
    Speed,       // two types whose buttons step the value when pressed again
    InRowAbove,  // no line of its own: shown and chosen in the row before it
    Offset,      // a decimal box and a reset button
    Folder,      // a path box and the two storage buttons on a line below
    Judge,       // one box per window, captioned, and a default button
    Pads,        // one button per slot, four to a line, each waiting for a key
    Volume,      // a slider; consecutive volume rows line up their sliders
};

struct SettingRow {
    RowKind kind = RowKind::None;
    /// Text keys of the row's titles, one per line it takes.
    std::vector<const char*> titles{};
    /// Text keys of the buttons (or captions), and for choices the value each button chooses.
    std::vector<const char*> options{};
    std::vector<int32_t> values{};
    float width = 100.f;  // of a button
    float step = 120.f;   // from one button to the next
    /// Text keys of notes beside the buttons: one is centred on the row, two are stacked.
    std::vector<const char*> notes{};
    /// In Japanese the buttons start no further left than the row above's.
    bool alignInJapanese = false;
    float spaceAbove = 0.f;
    float spaceBelow = 0.f;
    /// The calibration that measures the setting: a button after an offset row's, or on a line
    /// of its own below a row of choices.
    std::optional<CalibrationMode> calibration{};
};

struct Setting {
    /// The key in the store ("tk_..."); an IntArray adds each element's number to it.
    const char* key = nullptr;
    SettingField field{};
    SettingValue initial{};
    Limit limit = Limit::None;
    IntRange range{};
    IntRange (*rangeFor)(const Config& config) = nullptr;
    /// The value a store without the key gives; without it, the value in Config stays.
    int32_t (*whenMissing)(const Config& config) = nullptr;
    /// A change seen by the player (through `shownAs` when given) needs a new song select.
    bool rebuildsSongSelect = false;
    int32_t (*shownAs)(int32_t value) = nullptr;
    SettingRow row{};

    /// Integer and on/off settings as integers (on 1, off 0); `element` picks in an IntArray.
    int32_t get(const Config& config, std::size_t element = 0) const;
    void set(Config& config, int32_t value, std::size_t element = 0) const;
    /// The button showing `value`, −1 when no button offers it.
    int optionOf(int32_t value) const;

    void reset(Config& config) const;
    void copy(const Config& from, Config& to) const;
    void load(Config& config, engine::KeyValueStore& store) const;
    void save(const Config& config, engine::KeyValueStore& store) const;
    void bringIntoRange(Config& config) const;
};

/// Every setting, in the order of the settings page.
const std::vector<Setting>& settingsTable();
/// The entry of `key` and its place in the table; the program stops when there is none.
const Setting& findSetting(std::string_view key);
std::size_t settingIndex(std::string_view key);
/// The number of lines of the settings page.
int settingsRowCount();
/// Speed values of a speed type: multipliers x1 to x4 (type 0), the constant-speed table (type 1).
IntRange speedValueRange(int32_t type);
