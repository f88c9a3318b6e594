// Every control of every settings row, pressed, saved, then read back from Config, from the
// settings file and from a Config loaded at a later start.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "SettingsFixture.h"
#include "app/LocalizedString.h"
#include "engine/KeyCode.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "settings/Config.h"
#include "settings/SettingsTable.h"

namespace settings_test {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, bool, float, std::string>;
using Controls = std::vector<SettingsLayer::Control>;

// What each stored key holds in Config, written out here so the test does not trust the game's
// own list of settings.
Value field(const Config& c, const std::string& key) {
    // The table is built once, on the first call. Each getter wraps its member in a Value, so the
    // variant takes the kind of the member itself. Two variants holding different kinds are never
    // equal, so the comparisons in the test check the kind of a setting as well as its amount.
    static const std::map<std::string, std::function<Value(const Config&)>> fields = {
        {"tk_scoreoffset", [](const Config& c) { return Value(c.tk_scoreoffset); }},
        {"tk_sound_engine", [](const Config& c) { return Value(c.tk_sound_engine); }},
        {"tk_display_offset", [](const Config& c) { return Value(c.tk_display_offset); }},
        {"tk_frame_rate", [](const Config& c) { return Value(c.tk_frame_rate); }},
        {"tk_audio_buffer", [](const Config& c) { return Value(c.tk_audio_buffer); }},
        {"tk_searchpath", [](const Config& c) { return Value(c.tk_searchpath); }},
        {"tk_taikosize", [](const Config& c) { return Value(c.tk_taikosize); }},
        {"tk_taikoopacity", [](const Config& c) { return Value(c.tk_taikoopacity); }},
        {"tk_taiko_sound", [](const Config& c) { return Value(c.tk_taiko_sound); }},
        {"tk_auto_play", [](const Config& c) { return Value(c.tk_auto_play); }},
        {"tk_particle", [](const Config& c) { return Value(c.tk_particle); }},
        {"tk_dancer_cache", [](const Config& c) { return Value(c.tk_dancer_cache); }},
        {"tk_auto_resize", [](const Config& c) { return Value(c.tk_auto_resize); }},
        {"tk_speed_type", [](const Config& c) { return Value(c.tk_speed_type); }},
        {"tk_speed_value", [](const Config& c) { return Value(c.tk_speed_value); }},
        {"tk_turn", [](const Config& c) { return Value(c.tk_turn); }},
        {"tk_doron", [](const Config& c) { return Value(c.tk_doron); }},
        {"tk_shuffle", [](const Config& c) { return Value(c.tk_shuffle); }},
        {"tk_menu_keep", [](const Config& c) { return Value(c.tk_menu_keep); }},
        {"tk_song_order", [](const Config& c) { return Value(c.tk_song_order); }},
        {"tk_scroll_minus", [](const Config& c) { return Value(c.tk_scroll_minus); }},
        {"tk_branch", [](const Config& c) { return Value(c.tk_branch); }},
        {"tk_system_font", [](const Config& c) { return Value(c.tk_system_font); }},
        {"tk_se_volume", [](const Config& c) { return Value(c.tk_se_volume); }},
        {"tk_combo_volume", [](const Config& c) { return Value(c.tk_combo_volume); }},
        {"tk_music_volume", [](const Config& c) { return Value(c.tk_music_volume); }},
        {"tk_text_language", [](const Config& c) { return Value(c.tk_text_language); }},
        {"tk_hit_error_bar", [](const Config& c) { return Value(c.tk_hit_error_bar); }},
    };
    // The two array settings have one stored key per element, so they are matched by prefix and
    // index instead of through the table: "tk_gamePad5" matches at i = 5 and yields
    // c.tk_gamePad[5].
    for (const auto& [prefix, size] : {std::pair<std::string, int>{"tk_judge", 3}, {"tk_gamePad", 8}}) {
        for (int i = 0; i < size; ++i) {
            if (key != prefix + std::to_string(i)) continue;
            return Value(prefix == "tk_judge" ? c.tk_judge[i] : c.tk_gamePad[i]);
        }
    }
    auto found = fields.find(key);
    // An unknown key gives a string instead of an exception. It is unequal to an expected int,
    // bool or float, and the failure message then names the key.
    return found == fields.end() ? Value("<no field " + key + ">") : found->second(c);
}

// The value under `key` in the store, read as the kind `like` is; a missing key reads as
// something `like` never is.
Value stored(const std::string& key, const Value& like) {
    auto& store = engine::KeyValueStore::getInstance();
    if (std::holds_alternative<int>(like)) return store.getIntegerForKey(key, INT_MIN);
    // A bool has no spare value to mean "missing", so the default is the opposite of what is
    // expected: when true is expected, a missing key reads as false and the comparison fails.
    if (const bool* b = std::get_if<bool>(&like)) return store.getBoolForKey(key, !*b);
    // NaN compares unequal to every float, itself included, so a missing key cannot pass.
    if (std::holds_alternative<float>(like)) return store.getFloatForKey(key, NAN);
    return store.getStringForKey(key, "<missing>");
}

// A control, found by the title of its row, what pressing it means and what is saved then.
struct Case {
    // A key for LocalizedString, not the text on the screen; rowTitled() translates it.
    const char* title;
    // Zero-based index into the controls of the row.
    int column;
    // Gets the page besides the row, because some cases fill boxes through the page's own getters
    // or hand it a key.
    std::function<void(SettingsLayer&, const Controls&)> press;
    // Stored keys with the values they must hold after saving. A control that settles several
    // settings at once, such as the judgement reset, lists them all.
    std::vector<std::pair<std::string, Value>> expected;
};

// A failed ASSERT returns from this helper only, so a caller that presses several buttons carries
// on with the next one. The column must exist in the row, as at() throws otherwise.
void pressButton(const Controls& row, int column) {
    ASSERT_NE(row.at(column).button, nullptr);
    row.at(column).button->activate();
}

// A row of buttons each choosing one value of one setting.
struct ChoiceRow {
    const char* title;
    const char* key;
    // The position of an option is also the column of its button, so the order here must be that
    // of the buttons on the page.
    std::vector<Value> options;
};

// For taiko_opacity, column 1 must save 128. The literals decide the kind that is compared: true
// and false make bool values, 0 and 1 make ints. Note that song_select lists false first, so its
// column 0 saves false.
const ChoiceRow kChoiceRows[] = {
    {"sound_engine", "tk_sound_engine", {0, 1}},
    {"taiko_size", "tk_taikosize", {0, 1, 2, 3}},
    {"taiko_opacity", "tk_taikoopacity", {0, 128, 255}},
    {"taiko_se", "tk_taiko_sound", {true, false}},
    {"auto_play", "tk_auto_play", {true, false}},
    {"particle", "tk_particle", {0, 1, 2}},
    {"dancer_cache", "tk_dancer_cache", {true, false}},
    {"auto_resize", "tk_auto_resize", {true, false}},
    {"turn", "tk_turn", {true, false}},
    {"doron", "tk_doron", {0, 1, 2}},
    {"shuffle", "tk_shuffle", {0, 1, 2}},
    {"song_select", "tk_menu_keep", {false, true}},
    {"song_order", "tk_song_order", {0, 1, 2}},
    {"scroll_minus", "tk_scroll_minus", {true, false}},
    {"branches", "tk_branch", {0, 1}},
    {"system_font", "tk_system_font", {true, false}},
    {"language",
     "tk_text_language",
     {Config::kFollowDesktop, Config::kJapanese, Config::kEnglish, Config::kChinese, Config::kKorean}},
    {"hit_error_bar", "tk_hit_error_bar", {true, false}},
    {"display_offset", "tk_display_offset", {-40, -20, -10, 0, 10, 20, 40}},
    {"frame_rate", "tk_frame_rate", {Config::kFollowDisplay, 60, 120, 144, 240, Config::kUnlimited}},
    {"audio_buffer", "tk_audio_buffer", {256, 512, 1024}},
};

// Builds the list of cases for the test. The three folders are needed only by the read_folder row;
// the other cases do not depend on the file system. The order matters for the speed cases, since
// the test does not put the defaults back between cases.
std::vector<Case> cases(const std::string& otherLibrary, const std::string& internal,
                        const std::string& external) {
    std::vector<Case> all;
    auto button = [](int column) {
        // The column is captured by value because the returned function runs long after this call
        // has ended.
        return [column](SettingsLayer&, const Controls& row) { pressButton(row, column); };
    };
    auto box = [](int column, std::string text) {
        return [column, text](SettingsLayer&, const Controls& row) {
            ASSERT_NE(row.at(column).box, nullptr);
            // The text is only set, with no call of editBoxReturn() here, so the case relies on
            // saveConfig() reading the box itself.
            row.at(column).box->setText(text);
        };
    };
    for (const ChoiceRow& choice : kChoiceRows) {
        // One case per option, with k serving both as the column to press and as the index of the
        // value expected.
        for (int k = 0; k < int(choice.options.size()); ++k)
            all.push_back({choice.title, k, button(k), {{choice.key, choice.options[k]}}});
    }

    // The offsets used in these cases, such as -0.125 and 0.25, are exact in binary, so comparing
    // floats with plain equality is sound after the trip through text and file.
    all.push_back({"note_offset", 0, box(0, "-0.125"), {{"tk_scoreoffset", -0.125f}}});
    auto resetOffset = [](SettingsLayer& page, const Controls& row) {
        // A non-zero offset is typed first, so that the 0.0 expected afterwards can only come from
        // the button.
        page.getOffsetBox()->setText("1.5");
        pressButton(row, 1);
    };
    all.push_back({"note_offset", 1, resetOffset, {{"tk_scoreoffset", 0.0f}}});
    // The calibration buttons open their screen and change nothing themselves.
    auto calibrateSound = [](SettingsLayer& page, const Controls& row) {
        // The typed offset must still be what gets saved after the calibration button was pressed.
        page.getOffsetBox()->setText("0.25");
        pressButton(row, 2);
    };
    all.push_back({"note_offset", 2, calibrateSound, {{"tk_scoreoffset", 0.25f}}});
    auto calibratePicture = [](SettingsLayer&, const Controls& row) {
        pressButton(row, 1);  // -20 ms
        // Columns 0 to 6 are the seven offsets of kChoiceRows, which makes 7 the calibration
        // button. The -20 chosen just before has to survive it.
        pressButton(row, 7);
    };
    all.push_back({"display_offset", 7, calibratePicture, {{"tk_display_offset", -20}}});

    all.push_back({"read_folder", 0, box(0, otherLibrary), {{"tk_searchpath", otherLibrary}}});
    // The two storage buttons choose a folder named TJA below the storage folder, not the storage
    // folder itself.
    all.push_back({"read_folder", 1, button(1), {{"tk_searchpath", internal + "/TJA"}}});
    all.push_back({"read_folder", 2, button(2), {{"tk_searchpath", external + "/TJA"}}});

    // Each within its neighbours (great within good within bad), so that it is kept as typed.
    const int windows[3] = {41, 177, 2000};
    for (int j = 0; j < 3; ++j)
        all.push_back(
            {"judge", j, box(j, std::to_string(windows[j])), {{"tk_judge" + std::to_string(j), windows[j]}}});
    auto resetJudge = [](SettingsLayer& page, const Controls& row) {
        // 7 differs from all three defaults, so a box that the reset skipped would show up in the
        // saved values.
        for (int j = 0; j < 3; ++j) page.getJudgeBox(j)->setText("7");
        pressButton(row, 3);
    };
    all.push_back({"judge", 3, resetJudge, {{"tk_judge0", 50}, {"tk_judge1", 150}, {"tk_judge2", 210}}});

    for (int slot = 0; slot < 8; ++slot) {
        const engine::KeyCode key = engine::controllerButton(slot);
        auto assign = [slot, key](SettingsLayer& page, const Controls& row) {
            // The eight slots lie on two rows of four: slot 5 is column 1 of game_pad2.
            pressButton(row, slot % 4);
            // The press makes the page wait for a key, and assignKey() then delivers one directly,
            // without a key event passing through the director.
            page.assignKey(key);
        };
        all.push_back({slot < 4 ? "game_pad" : "game_pad2",
                       slot % 4,
                       assign,
                       {{"tk_gamePad" + std::to_string(slot), int(key)}}});
    }

    // The speed buttons step their value when pressed again.
    auto presses = [](std::vector<int> columns) {
        return [columns](SettingsLayer&, const Controls& row) {
            for (int column : columns) pressButton(row, column);
        };
    };
    // Changing the speed type starts its value at 0, and a further press of the same button adds
    // one. Pressing 1 first makes the next 0 a change of type (value 0), and the last 0 steps it
    // to 1.
    all.push_back({"speed", 0, presses({1, 0, 0}), {{"tk_speed_type", 0}, {"tk_speed_value", 1}}});
    // This relies on starting from type 0, which the case before leaves behind: the first press
    // changes the type (value 0) and the other two step it to 2. Starting from type 1, the result
    // would depend on the old value.
    all.push_back({"speed", 1, presses({1, 1, 1}), {{"tk_speed_type", 1}, {"tk_speed_value", 2}}});

    const std::pair<const char*, const char*> volumes[3] = {{"se_volume", "tk_se_volume"},
                                                            {"combo_volume", "tk_combo_volume"},
                                                            {"bgm_volume", "tk_music_volume"}};
    for (int v = 0; v < 3; ++v) {
        auto slide = [v](SettingsLayer&, const Controls& row) {
            ASSERT_NE(row.at(0).slider, nullptr);
            // The sliders get 40, 49 and 58, so two volumes saved under each other's keys would be
            // noticed. Whole numbers keep the conversion to int out of this test.
            row.at(0).slider->setValue(float(40 + 9 * v));
        };
        all.push_back({volumes[v].first, 0, slide, {{volumes[v].second, 40 + 9 * v}}});
    }
    return all;
}

// The row whose title is the text of `key`, −1 when there is none.
int rowTitled(const SettingsLayer& page, const char* key) {
    // Looked up at each call, so the search follows the language that is currently loaded.
    const std::string title = LocalizedString::getInstance()->getValueForKey(key);
    for (int row = 0; row < int(page.getRowControls().size()); ++row) {
        for (const auto& child : page.getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child.get());
            // A title is recognised by its place as well as its text, so a label elsewhere with
            // the same words does not match. The cast gives null for children that are not labels,
            // hence the check before the position is read.
            if (label && label->getPositionX() == 40.f && label->getPositionY() == page.rowY(row) &&
                label->getString() == title)
                return row;
        }
    }
    return -1;
}

// Each case goes through a screen of its own: press, save, compare with Config and the store, then
// destroy Config and load it again. The positions pressed are collected, and at the end they are
// held against the controls the page really has, so a control added without a case fails the test.
TEST_F(SettingsFixture, EveryControlOfEveryRowIsSavedAndLoadedAgain) {
    fs::create_directories(root_ / "internal");
    fs::create_directories(root_ / "external");
    // The host keeps pointers to these strings, so setting them after SetUp still takes effect.
    internalStorage_ = (root_ / "internal").string();
    externalStorage_ = (root_ / "external").string();
    const std::string other = makeLibrary("other", {"Other song"});
    const std::string file = (root_ / "settings.json").string();
    auto& store = engine::KeyValueStore::getInstance();

    std::set<std::pair<int, int>> pressed;
    for (const Case& c : cases(other, internalStorage_, externalStorage_)) {
        SCOPED_TRACE(std::string(c.title) + " control " + std::to_string(c.column));
        // Without the old file, a key found after saving must have been written by this case and
        // not by an earlier one.
        fs::remove(file);
        store.setFilePath(file);
        ASSERT_TRUE(open());
        const int row = rowTitled(*page(), c.title);
        ASSERT_GE(row, 0) << "no row titled " << c.title;
        // Checked before the press, since several cases index the row by this column.
        ASSERT_LT(c.column, int(page()->getRowControls()[row].size()));
        pressed.insert({row, c.column});
        c.press(*page(), page()->getRowControls()[row]);
        page()->saveConfig();
        for (const auto& [key, value] : c.expected) {
            SCOPED_TRACE(key);
            EXPECT_EQ(field(*Config::getInstance(), key), value) << "in Config";
            // The path is set again before reading because this check is about the file; it rests
            // on setFilePath() making the store read the file anew.
            store.setFilePath(file);
            EXPECT_EQ(stored(key, value), value) << "in the file";
        }
        // The screen is closed before Config is destroyed, and the director gets its backend back
        // for the next open().
        director().reset();
        director().setBackend(backend_);
        // A later start reads the same values.
        Config::destroyInstance();
        store.setFilePath(file);
        Config::getInstance()->load();
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(field(*Config::getInstance(), key), value) << key << " after loading";
    }

    // A fresh screen is needed here, as the loop closed the last one.
    ASSERT_TRUE(open());
    const auto& rows = page()->getRowControls();
    ASSERT_EQ(int(rows.size()), settingsRowCount());
    for (int row = 0; row < int(rows.size()); ++row) {
        EXPECT_FALSE(rows[row].empty()) << "row " << row;
        // Goes from the page to the cases, the opposite direction to the loop above, which could
        // not notice a control that no case mentions.
        for (int column = 0; column < int(rows[row].size()); ++column)
            EXPECT_TRUE(pressed.count({row, column}))
                << "no case presses row " << row << " control " << column;
    }
}

}  // namespace
}  // namespace settings_test
