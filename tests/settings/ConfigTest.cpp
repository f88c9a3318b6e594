/*
 * Checks how settings get from the key-value store into Config and back: values out of range are
 * corrected, missing ones get fixed or computed defaults, and saved ones return unchanged. Most
 * tests write keys through the store, flush them to a settings file in a temporary folder, then
 * call restart(), which loads a new Config from that file. Config, the store, the audio player and
 * the texture cache are singletons shared by the whole process, so each test has to leave them fit
 * for the next. Keys have to be flushed before a restart, since the store is read afresh from the
 * file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/KeyCode.h"
#include "engine/KeyValueStore.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/TextureCache.h"
#include "settings/Config.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own settings file and no Config left from an earlier test. The file does not
// exist at first, so a test that writes nothing starts from an empty store.
class ConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = dir_.file("settings.json");
        // The store is a singleton and would otherwise still be on the file of the test before.
        engine::KeyValueStore::getInstance().setFilePath(file_);
        Config::destroyInstance();
    }
    void TearDown() override { Config::destroyInstance(); }
    // A later start: the store rereads the file and a new Config loads from it.
    Config* restart() {
        // Dropping the instance first makes getInstance() build a new one, so no field set in
        // memory can pass for a loaded one. A Config pointer taken before this call must not be
        // used after it.
        Config::destroyInstance();
        engine::KeyValueStore::getInstance().setFilePath(file_);
        Config* config = Config::getInstance();
        config->load();
        return config;
    }

    test::TempDir dir_;
    std::string file_;
};

// Takes capital letters only and counts on the letter codes following each other: 'F' gives the
// code of A plus 5.
int keyOf(char letter) {
    return static_cast<int>(engine::KeyCode::A) + (letter - 'A');
}

TEST_F(ConfigTest, StoredValuesOutsideTheScreensRangesAreBroughtIntoThem) {
    struct Case {
        const char* key;
        int stored;
        // Reads the field to check, which need not be the one the key names: storing tk_judge0 can
        // move tk_judge[2] too.
        std::function<int(const Config&)> field;
        int loaded;
    };
    // Numbers on a scale are cut to its nearer end, while choices from a short list go to the
    // closest entry: a buffer of 300 becomes 256 and 900 becomes 1024. The judge windows are
    // sorted after loading: with the defaults 150 and 210, a stored tk_judge0 of 2000 gives 150,
    // 210, 2000, and a tk_judge2 of 1 gives 1, 50, 150. INT32_MIN is there because subtracting a
    // positive choice from it would overflow an int. Each case stores one key, so the other
    // settings are at their defaults; 99 for the speed value is therefore limited to 3, as for
    // speed type 0.
    const Case cases[] = {
        {"tk_taikosize", 7, [](const Config& c) { return c.tk_taikosize; }, 3},
        {"tk_audio_buffer", 300, [](const Config& c) { return c.tk_audio_buffer; }, 256},
        {"tk_audio_buffer", 900, [](const Config& c) { return c.tk_audio_buffer; }, 1024},
        {"tk_frame_rate", 500, [](const Config& c) { return c.tk_frame_rate; }, 240},
        {"tk_frame_rate", -7, [](const Config& c) { return c.tk_frame_rate; }, Config::kUnlimited},
        {"tk_display_offset", 900, [](const Config& c) { return c.tk_display_offset; }, 500},
        {"tk_taikoopacity", 300, [](const Config& c) { return c.tk_taikoopacity; }, 255},
        {"tk_taikoopacity", 100, [](const Config& c) { return c.tk_taikoopacity; }, 128},
        {"tk_taikoopacity", -4, [](const Config& c) { return c.tk_taikoopacity; }, 0},
        {"tk_particle", -1, [](const Config& c) { return c.tk_particle; }, 0},
        {"tk_judge0", 0, [](const Config& c) { return c.tk_judge[0]; }, 1},
        {"tk_judge2", 90000, [](const Config& c) { return c.tk_judge[2]; }, 2000},
        // A great wider than the good and the bad: the windows are put back in order.
        {"tk_judge0", 2000, [](const Config& c) { return c.tk_judge[0]; }, 150},
        {"tk_judge0", 2000, [](const Config& c) { return c.tk_judge[2]; }, 2000},
        {"tk_judge2", 1, [](const Config& c) { return c.tk_judge[0]; }, 1},
        {"tk_judge2", 1, [](const Config& c) { return c.tk_judge[2]; }, 150},
        {"tk_taikoopacity", INT32_MIN, [](const Config& c) { return c.tk_taikoopacity; }, 0},
        // Codes that name no key or button are no assignment.
        {"tk_gamePad0", 99999, [](const Config& c) { return c.tk_gamePad[0]; }, 0},
        {"tk_gamePad5", -5, [](const Config& c) { return c.tk_gamePad[5]; }, 0},
        {"tk_gamePad6", int(engine::KeyCode::ControllerFirst) + 15,
         [](const Config& c) { return c.tk_gamePad[6]; }, int(engine::KeyCode::ControllerFirst) + 15},
        {"tk_speed_type", 5, [](const Config& c) { return c.tk_speed_type; }, 1},
        {"tk_speed_value", 99, [](const Config& c) { return c.tk_speed_value; }, 3},
        {"tk_doron", 3, [](const Config& c) { return c.tk_doron; }, 2},
        {"tk_shuffle", -2, [](const Config& c) { return c.tk_shuffle; }, 0},
        {"tk_song_order", 9, [](const Config& c) { return c.tk_song_order; }, 2},
        {"tk_music_volume", 250, [](const Config& c) { return c.tk_music_volume; }, 100},
        {"tk_se_volume", -30, [](const Config& c) { return c.tk_se_volume; }, 0},
        {"tk_combo_volume", 101, [](const Config& c) { return c.tk_combo_volume; }, 100},
        {"tk_sound_engine", 4, [](const Config& c) { return c.tk_sound_engine; }, 1},
        {"tk_branch", 2, [](const Config& c) { return c.tk_branch; }, 1},
        {"tk_branch", -1, [](const Config& c) { return c.tk_branch; }, 0},
    };
    auto& store = engine::KeyValueStore::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        // With the file gone, setting the path again empties the store, so the key of the case
        // before cannot reach this one.
        fs::remove(file_);
        store.setFilePath(file_);
        store.setIntegerForKey(c.key, c.stored);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(c.field(*restart()), c.loaded);
    }
    // The constant-speed table reaches further than the multiplier, and offsets must be numbers.
    fs::remove(file_);
    store.setFilePath(file_);
    // The limit on the speed value depends on the type, so both keys are needed: the same 99 that
    // became 3 in the table above stops at 15 with type 1.
    store.setIntegerForKey("tk_speed_type", 1);
    store.setIntegerForKey("tk_speed_value", 99);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(restart()->tk_speed_value, 15);
    { std::ofstream(file_) << "{\"tk_scoreoffset\": 1e300}"; }
    // 1e300 is a valid double but too large for a float. It loads as the default 0 and is not cut
    // to the 10 s limit.
    EXPECT_EQ(restart()->tk_scoreoffset, 0.0f);
    // An offset of 1e30 s would keep every play from starting: offsets stay within 10 s.
    const std::pair<const char*, float> offsets[] = {{"1e30", 10.0f}, {"-25", -10.0f}, {"9.5", 9.5f}};
    // The inner braces close the stream, and so write the file out, before restart() reads it. 9.5
    // lies inside the limits and must come through unchanged.
    for (const auto& [stored, loaded] : offsets) {
        { std::ofstream(file_) << "{\"tk_scoreoffset\": " << stored << "}"; }
        EXPECT_EQ(restart()->tk_scoreoffset, loaded) << stored;
    }
}

// Nothing is written before the restart, so all of these come from Config itself.
TEST_F(ConfigTest, EmptyStoreGivesDefaultsAndComputedValues) {
    Config* c = restart();
    EXPECT_EQ(c->tk_sound_engine, 1);
    EXPECT_EQ(c->tk_combo_volume, 100);
    // "@init@" marks that no search path has been stored yet; isInitSearchPath() is false while it
    // stands and true once a real path has been loaded.
    EXPECT_EQ(c->tk_searchpath, "@init@");
    EXPECT_FALSE(c->isInitSearchPath());
    EXPECT_FLOAT_EQ(c->tk_scoreoffset, 0.0f);
    EXPECT_EQ(c->tk_taikosize, 1);
    EXPECT_EQ(c->tk_taikoopacity, 255);
    EXPECT_TRUE(c->tk_taiko_sound);
    EXPECT_FALSE(c->tk_auto_play);
    EXPECT_EQ(c->tk_particle, 1);
    EXPECT_FALSE(c->tk_dancer_cache);
    EXPECT_FALSE(c->tk_auto_resize);
    EXPECT_EQ(c->tk_speed_type, 0);
    EXPECT_EQ(c->tk_speed_value, 0);
    EXPECT_FALSE(c->tk_turn);
    EXPECT_EQ(c->tk_doron, 0);
    EXPECT_EQ(c->tk_shuffle, 0);
    EXPECT_FALSE(c->tk_menu_keep);
    EXPECT_EQ(c->tk_song_order, 0);
    EXPECT_FALSE(c->tk_scroll_minus);
    EXPECT_EQ(c->tk_branch, 0);
    EXPECT_FALSE(c->tk_system_font);
    EXPECT_EQ(c->tk_judge[0], 50);
    EXPECT_EQ(c->tk_judge[1], 150);
    EXPECT_EQ(c->tk_judge[2], 210);
    EXPECT_EQ(c->tk_music_volume, 100);
    EXPECT_EQ(c->tk_se_volume, 100);
    EXPECT_EQ(c->tk_language, 9);
    EXPECT_EQ(c->tk_text_language, Config::kFollowDesktop);
    // The built-in remote configuration, with the receive time cleared.
    EXPECT_EQ(c->tk_error_version, 0);
    EXPECT_EQ(c->tk_reget_time, 3600);
    EXPECT_EQ(c->tk_ad_select, 30);
    EXPECT_EQ(c->tk_ad_result, 10);
    EXPECT_EQ(c->tk_ad_wall, 90);
    EXPECT_EQ(c->tk_receive_time, 0);
    // Desktop drum keys: F J D K in the first set, nothing in the second.
    const int pads[8] = {keyOf('F'), keyOf('J'), keyOf('D'), keyOf('K'), 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(c->tk_gamePad[i], pads[i]) << i;
}

// Two defaults depend on other settings. Without a stored engine, an offset other than zero
// selects engine 0 and a zero one leaves engine 1; without a stored combo volume, the effect
// volume is taken. In the third case the stored engine 1 equals the usual default, so it passes
// only if loading tells a stored key from a missing one.
TEST_F(ConfigTest, ComputedDefaultsFollowStoredValues) {
    struct Case {
        const char* name;
        std::function<void(engine::KeyValueStore&)> store;
        int soundEngine;
        int comboVolume;
    };
    const Case cases[] = {
        {"offset stored before the engine choice", [](auto& s) { s.setFloatForKey("tk_scoreoffset", 0.25f); },
         0, 100},
        {"zero offset stored", [](auto& s) { s.setFloatForKey("tk_scoreoffset", 0.0f); }, 1, 100},
        {"stored engine wins over the offset rule",
         [](auto& s) {
             s.setFloatForKey("tk_scoreoffset", 0.25f);
             s.setIntegerForKey("tk_sound_engine", 1);
         },
         1, 100},
        {"combo follows effect volume", [](auto& s) { s.setIntegerForKey("tk_se_volume", 70); }, 1, 70},
        {"stored combo volume wins",
         [](auto& s) {
             s.setIntegerForKey("tk_se_volume", 70);
             s.setIntegerForKey("tk_combo_volume", 20);
         },
         1, 20},
    };
    for (const Case& test : cases) {
        fs::remove(file_);
        auto& store = engine::KeyValueStore::getInstance();
        store.setFilePath(file_);
        test.store(store);
        ASSERT_TRUE(store.flush());
        Config* c = restart();
        EXPECT_EQ(c->tk_sound_engine, test.soundEngine) << test.name;
        EXPECT_EQ(c->tk_combo_volume, test.comboVolume) << test.name;
    }
}

// Goes round in two steps, first from save() to the keys in the file and then from the file to a
// new Config, so a wrong key name shows even if saving and loading agree on it. Values are kept
// away from the defaults, such as opacity 128 against 255, so that a setting which is not carried
// over is noticed.
TEST_F(ConfigTest, EverySettingRoundTripsUnderItsKey) {
    Config* c = Config::getInstance();
    c->tk_scoreoffset = -0.125f;
    c->tk_sound_engine = 0;
    c->tk_searchpath = "/home/player/TJA";
    c->tk_taikosize = 3;
    c->tk_taikoopacity = 128;
    c->tk_taiko_sound = false;
    c->tk_auto_play = true;
    c->tk_particle = 2;
    c->tk_dancer_cache = true;
    c->tk_auto_resize = true;
    // 1000, 1001 and 1002 are in rising order and below 2000, so loading neither sorts nor cuts
    // them. A swapped index would still show.
    for (int i = 0; i < 3; ++i) c->tk_judge[i] = 1000 + i;
    // The codes run from 1000 to 1049 in steps of 7. They have to be codes that loading accepts,
    // as others are reset to 0.
    for (int i = 0; i < 8; ++i) c->tk_gamePad[i] = 1000 + 7 * i;
    c->tk_speed_type = 1;
    // 15 survives loading only together with speed type 1; type 0 would cut it to 3.
    c->tk_speed_value = 15;
    c->tk_turn = true;
    c->tk_doron = 2;
    c->tk_shuffle = 1;
    c->tk_menu_keep = true;
    c->tk_song_order = 2;
    c->tk_scroll_minus = true;
    c->tk_branch = 1;
    c->tk_system_font = true;
    c->tk_music_volume = 40;
    c->tk_se_volume = 55;
    // Differs from the effect volume of 55, so falling back on that one cannot pass for a stored
    // combo volume.
    c->tk_combo_volume = 66;
    c->tk_error_version = 23;
    c->tk_receive_time = 1700000000;
    c->tk_reget_time = 60;
    c->tk_ad_select = 1;
    c->tk_ad_result = 2;
    c->tk_ad_wall = 3;
    c->tk_language = 8;
    c->tk_text_language = 0;
    ASSERT_TRUE(c->save());

    // The file holds each value under its own key with its own type.
    auto& store = engine::KeyValueStore::getInstance();
    // Makes the store read the file again, so the checks below see what was written and not values
    // still held in memory.
    store.setFilePath(file_);
    const std::pair<const char*, int> ints[] = {{"tk_sound_engine", 0},   {"tk_taikosize", 3},
                                                {"tk_taikoopacity", 128}, {"tk_particle", 2},
                                                {"tk_judge0", 1000},      {"tk_judge1", 1001},
                                                {"tk_judge2", 1002},      {"tk_gamePad0", 1000},
                                                {"tk_gamePad3", 1021},    {"tk_gamePad7", 1049},
                                                {"tk_speed_type", 1},     {"tk_speed_value", 15},
                                                {"tk_doron", 2},          {"tk_shuffle", 1},
                                                {"tk_song_order", 2},     {"tk_music_volume", 40},
                                                {"tk_se_volume", 55},     {"tk_combo_volume", 66},
                                                {"tk_error_version", 23}, {"tk_receive_time", 1700000000},
                                                {"tk_reget_time", 60},    {"tk_ad_select", 1},
                                                {"tk_ad_result", 2},      {"tk_ad_wall", 3},
                                                {"tk_language", 8},       {"tk_text_language", 0},
                                                {"tk_branch", 1}};
    // The fallback -9 is none of the expected values, so a missing key fails. The checks after it
    // likewise pass a fallback that differs from what they expect.
    for (auto [key, value] : ints) EXPECT_EQ(store.getIntegerForKey(key, -9), value) << key;
    for (const char* key : {"tk_auto_play", "tk_dancer_cache", "tk_auto_resize", "tk_turn", "tk_menu_keep",
                            "tk_scroll_minus", "tk_system_font"})
        EXPECT_TRUE(store.getBoolForKey(key, false)) << key;
    EXPECT_FALSE(store.getBoolForKey("tk_taiko_sound", true));
    EXPECT_FLOAT_EQ(store.getFloatForKey("tk_scoreoffset", 9.f), -0.125f);
    EXPECT_EQ(store.getStringForKey("tk_searchpath", ""), "/home/player/TJA");

    // This destroys the Config behind c; from here on only d may be used.
    Config* d = restart();
    EXPECT_FLOAT_EQ(d->tk_scoreoffset, -0.125f);
    EXPECT_EQ(d->tk_sound_engine, 0);
    EXPECT_EQ(d->tk_searchpath, "/home/player/TJA");
    EXPECT_TRUE(d->isInitSearchPath());
    EXPECT_EQ(d->tk_taikosize, 3);
    EXPECT_EQ(d->tk_taikoopacity, 128);
    EXPECT_FALSE(d->tk_taiko_sound);
    EXPECT_TRUE(d->tk_auto_play);
    EXPECT_EQ(d->tk_particle, 2);
    EXPECT_TRUE(d->tk_dancer_cache);
    EXPECT_TRUE(d->tk_auto_resize);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d->tk_judge[i], 1000 + i);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d->tk_gamePad[i], 1000 + 7 * i);
    EXPECT_EQ(d->tk_speed_type, 1);
    EXPECT_EQ(d->tk_speed_value, 15);
    EXPECT_TRUE(d->tk_turn);
    EXPECT_EQ(d->tk_doron, 2);
    EXPECT_EQ(d->tk_shuffle, 1);
    EXPECT_TRUE(d->tk_menu_keep);
    EXPECT_EQ(d->tk_song_order, 2);
    EXPECT_TRUE(d->tk_scroll_minus);
    EXPECT_EQ(d->tk_branch, 1);
    EXPECT_TRUE(d->tk_system_font);
    EXPECT_EQ(d->tk_music_volume, 40);
    EXPECT_EQ(d->tk_se_volume, 55);
    EXPECT_EQ(d->tk_combo_volume, 66);
    EXPECT_EQ(d->tk_error_version, 23);
    EXPECT_EQ(d->tk_receive_time, 1700000000);
    EXPECT_EQ(d->tk_reget_time, 60);
    EXPECT_EQ(d->tk_ad_select, 1);
    EXPECT_EQ(d->tk_ad_result, 2);
    EXPECT_EQ(d->tk_ad_wall, 3);
    EXPECT_EQ(d->tk_language, 8);
    EXPECT_EQ(d->tk_text_language, 0);
    // Load hands the volumes to the simple player.
    EXPECT_FLOAT_EQ(engine::SimpleAudioEngine::getInstance().getBackgroundMusicVolume(), 0.40f);
    EXPECT_FLOAT_EQ(engine::SimpleAudioEngine::getInstance().getEffectsVolume(), 0.55f);
}

TEST_F(ConfigTest, LoadHandsAutoResizeToTheTextureLoading) {
    auto& textures = engine::TextureCache::getInstance();
    for (bool stored : {true, false, true}) {
        fs::remove(file_);
        auto& store = engine::KeyValueStore::getInstance();
        store.setFilePath(file_);
        store.setBoolForKey("tk_auto_resize", stored);
        ASSERT_TRUE(store.flush());
        // Starts from the opposite of the stored value, so the check passes only if load() really
        // sets the flag, for false as well as for true.
        textures.setReduceOversized(!stored);
        restart();
        EXPECT_EQ(textures.isReduceOversized(), stored);
    }
    // TearDown() drops only the Config. The texture cache outlives the test, so its flag is put
    // back here.
    textures.setReduceOversized(false);
}

TEST_F(ConfigTest, GarbageSettingsFileLoadsDefaults) {
    // The size of 3 is well formed and comes before the broken bytes, yet it must not be taken: a
    // file that does not parse counts as empty as a whole. The temporary stream closes at the end
    // of this statement, so the file is complete when restart() reads it.
    std::ofstream(file_) << "{\"tk_taikosize\": 3, \"tk_judge0\": \x01\xff garbage";
    Config* c = restart();
    EXPECT_EQ(c->tk_taikosize, 1);
    EXPECT_EQ(c->tk_judge[0], 50);
    EXPECT_EQ(c->tk_sound_engine, 1);
    EXPECT_EQ(c->tk_searchpath, "@init@");
}

TEST_F(ConfigTest, ResetJudgeAndRegularSpeeds) {
    Config* c = Config::getInstance();
    // Only the outer windows are changed; the reset is checked on all three.
    c->tk_judge[0] = 1;
    c->tk_judge[2] = 2000;
    c->resetJudge();
    EXPECT_EQ(c->tk_judge[0], 50);
    EXPECT_EQ(c->tk_judge[1], 150);
    EXPECT_EQ(c->tk_judge[2], 210);

    // The speeds are not in one falling line: the points checked go from 100 at index 1 down to 20
    // at index 5, then jump to 300 at 6 and fall to 120 at 15, in steps of 20 per index. Indexes 0
    // and 1 both give 100.
    const std::pair<int, int> speeds[] = {{0, 100}, {1, 100},  {2, 80},  {5, 20},
                                          {6, 300}, {11, 200}, {15, 120}};
    for (auto [index, speed] : speeds) EXPECT_EQ(c->getRegSpeed(index), speed) << index;
    c->tk_speed_value = 6;
    // An index of -1 stands for the current tk_speed_value, so 6 gives 300 here and 9 gives 300 -
    // 3 * 20 = 240 below.
    EXPECT_EQ(c->getRegSpeed(-1), 300);
    c->tk_speed_value = 9;
    EXPECT_EQ(c->getRegSpeed(-1), 240);
}

}  // namespace

namespace {

// Works on the setting in memory, with no file and no load().
TEST(ConfigFrameRate, TheSettingGivesTheFrameInterval) {
    struct Case {
        int32_t setting;
        double interval;
    };
    // A 75 Hz display matches none of the fixed rates below, so following the display cannot be
    // mistaken for one of them.
    const double display = 1.0 / 75.0;
    // A fixed rate gives its own interval whatever the display does, and unlimited gives 0, which
    // is no wait between frames.
    for (const Case c : {Case{Config::kFollowDisplay, display}, Case{60, 1.0 / 60}, Case{144, 1.0 / 144},
                         Case{240, 1.0 / 240}, Case{Config::kUnlimited, 0.0}}) {
        Config::getInstance()->tk_frame_rate = c.setting;
        EXPECT_DOUBLE_EQ(Config::getInstance()->frameInterval(display), c.interval) << c.setting;
    }
    // There is no fixture here to drop the shared Config, so the last frame rate would otherwise
    // stay set for later tests.
    Config::destroyInstance();
}

}  // namespace
