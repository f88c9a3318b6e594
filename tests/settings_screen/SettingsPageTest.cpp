// The settings page's rules: what is saved when, when song select must be rebuilt, and what the
// rows show after input.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "SettingsFixture.h"
#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/SimpleAudioEngine.h"
#include "select/widgets/Dialog.h"
#include "settings/Config.h"

namespace settings_test {
namespace {

namespace fs = std::filesystem;
using engine::KeyCode;

const char* localized(const char* key) {
    return LocalizedString::getInstance()->getValueForKey(key);
}

// Flattens the song list genre by genre and keeps its order, so comparing the result checks the
// sorting as well as which songs were found.
std::vector<std::string> titles() {
    std::vector<std::string> found;
    for (const Genre& genre : GameData::getInstance()->songList.genres)
        for (const Song& song : genre.songs) found.push_back(song.title);
    return found;
}

TEST_F(SettingsFixture, NoRowsControlsCoverItsTitleInAnyLanguage) {
    for (const char* lang : {"en_GB.UTF-8", "ja_JP.UTF-8", "zh_TW.UTF-8", "ko_KR.UTF-8"}) {
        SCOPED_TRACE(lang);
        // Set before open(), so that the screen is built under this desktop language.
        env_.set("LANG", lang);
        ASSERT_TRUE(open());
        const auto& rows = page()->getRowControls();
        for (size_t row = 0; row < rows.size(); ++row) {
            // A row without controls has nothing that could cover its title, and front() on it
            // would be undefined.
            if (rows[row].empty()) continue;
            // The title: the label at x 40 on the row's line.
            float titleEnd = 0.f;
            // titleEnd stays 0 when no title is found and is exactly 40 when the title has no
            // width. The assertion after this loop refuses both, so the overlap check cannot pass
            // for want of a title.
            for (const auto& child : page()->getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(child.get());
                if (label && label->getPositionX() == 40.f && label->getPositionY() == page()->rowY(int(row)))
                    titleEnd = 40.f + label->getContentSize().width;
            }
            ASSERT_GT(titleEnd, 40.f) << "row " << row;
            EXPECT_GE(rows[row].front().node()->getBoundingBox().getMinX(), titleEnd) << "row " << row;
        }
        director().reset();
        director().setBackend(backend_);
    }
}

TEST_F(SettingsFixture, ConstantSpeedCyclesThroughTheTableAndMultiplierStartsOver) {
    ASSERT_TRUE(open());
    // The callbacks are called directly with a null sender; the second argument is the index of
    // the button in its row.
    SettingsLayer* p = page();
    // From the multiplier (the default), the constant-speed button starts at the song's BPM.
    p->speedCallback(nullptr, 1);
    EXPECT_EQ(p->getPending().tk_speed_value, 0);
    EXPECT_EQ(textOf(p->getSpeedLabel(1)), localized("song_bpm"));
    EXPECT_EQ(textOf(p->getSpeedLabel(0)), " ");
    // The shown BPM for values 1 to 15, found at v - 1: value 1 is 100, value 5 is 20, value 6
    // jumps up to 300, and value 15 is 120. Value 0 is the song's own BPM and has no entry.
    const int bpm[] = {100, 80, 60, 40, 20, 300, 280, 260, 240, 220, 200, 180, 160, 140, 120};
    for (int v = 1; v <= 15; ++v) {
        p->speedCallback(nullptr, 1);
        EXPECT_EQ(p->getPending().tk_speed_value, v);
        EXPECT_EQ(textOf(p->getSpeedLabel(1)), "BPM:" + std::to_string(bpm[v - 1]));
    }
    p->speedCallback(nullptr, 1);
    EXPECT_EQ(p->getPending().tk_speed_value, 0) << "wraps after 15";
    // Moves the value from 0 to 1 first. Otherwise the 0 expected after changing to the multiplier
    // could be a leftover instead of a new start.
    p->speedCallback(nullptr, 1);
    p->speedCallback(nullptr, 0);
    EXPECT_EQ(p->getPending().tk_speed_type, 0);
    EXPECT_EQ(p->getPending().tk_speed_value, 0);
    EXPECT_EQ(textOf(p->getSpeedLabel(0)), localized("x1"));
    EXPECT_EQ(textOf(p->getSpeedLabel(1)), " ");
    // The multiplier has four values. It stands at x1 here, so the fourth press brings it back
    // there.
    for (const char* shown : {"x2", "x3", "x4", "x1"}) {
        p->speedCallback(nullptr, 0);
        EXPECT_EQ(textOf(p->getSpeedLabel(0)), localized(shown));
    }
    EXPECT_EQ(Config::getInstance()->tk_speed_type, 0) << "nothing reaches Config before saving";
}

// Each case changes the page, saves, and compares the result of saveConfig(), which tells whether
// song select must be rebuilt. The cases share one Config and their saved values stay, so each
// change has to differ from what earlier cases left.
TEST_F(SettingsFixture, SaveWritesPendingValuesAndDecidesTheRebuild) {
    struct Case {
        const char* name;
        std::function<void(SettingsLayer&)> change;
        bool rebuild;
        std::function<void()> check;
    };
    const std::string other = makeLibrary("other", {"Other song"});
    const Case cases[] = {
        {"volumes only",
         [](SettingsLayer& p) {
             // Gives 10.7, 21.4 and 32.1, expected as 10, 21 and 32. The first shows that the
             // fraction is cut off, as rounding would make it 11.
             for (int tag : {1, 2, 3}) p.getVolumeSlider(tag - 1)->setValue(10.7f * tag);
         },
         false,
         [] {
             Config* c = Config::getInstance();
             EXPECT_EQ(c->tk_se_volume, 10);
             EXPECT_EQ(c->tk_combo_volume, 21);
             EXPECT_EQ(c->tk_music_volume, 32);
             EXPECT_EQ(engine::KeyValueStore::getInstance().getIntegerForKey("tk_music_volume", -1), 32);
             // The audio engine takes volumes from 0 to 1, so the saved 32 becomes 0.32. Saving
             // applies the volumes at once.
             EXPECT_FLOAT_EQ(engine::SimpleAudioEngine::getInstance().getBackgroundMusicVolume(), 0.32f);
             EXPECT_FLOAT_EQ(engine::SimpleAudioEngine::getInstance().getEffectsVolume(), 0.10f);
         }},
        {"choices without rebuild",
         [](SettingsLayer& p) {
             // The arguments are button positions, not values: opacity button 1 stands for 128,
             // and button 0 of auto play stands for true.
             p.taikoSizeCallback(nullptr, 3);
             p.opacityCallback(nullptr, 1);
             p.autoPlayCallback(nullptr, 0);
             p.menuKeepCallback(nullptr, 1);
             p.doronCallback(nullptr, 2);
             p.taikoSoundCallback(nullptr, 1);
         },
         false,
         [] {
             Config* c = Config::getInstance();
             EXPECT_EQ(c->tk_taikosize, 3);
             EXPECT_EQ(c->tk_taikoopacity, 128);
             EXPECT_TRUE(c->tk_auto_play);
             EXPECT_TRUE(c->tk_menu_keep);
             EXPECT_EQ(c->tk_doron, 2);
             EXPECT_FALSE(c->tk_taiko_sound);
             EXPECT_TRUE(engine::KeyValueStore::getInstance().getBoolForKey("tk_menu_keep", false));
         }},
        {"song order", [](SettingsLayer& p) { p.songOrderCallback(nullptr, 2); }, true,
         [] {
             // The fixture's files hold Zeta, Alpha and Mid in that order, so this result shows
             // that the save itself sorted the list by title.
             EXPECT_EQ(titles(), (std::vector<std::string>{"Alpha", "Mid", "Zeta"}));
         }},
        {"font", [](SettingsLayer& p) { p.systemFontCallback(nullptr, 0); }, true,
         [] { EXPECT_TRUE(Config::getInstance()->tk_system_font); }},
        {"language other than the shown one", [](SettingsLayer& p) { p.languageCallback(nullptr, 2); }, true,
         [] {
             EXPECT_EQ(Config::getInstance()->tk_text_language, Config::kEnglish);
             // The texts have already changed when saveConfig() returns, with no new start needed.
             EXPECT_STREQ(localized("settings"), "Settings");
         }},
        {"the shown language chosen by name", [](SettingsLayer& p) { p.languageCallback(nullptr, 1); }, false,
         [] { EXPECT_EQ(Config::getInstance()->tk_text_language, Config::kJapanese); }},
        {"folder", [&](SettingsLayer& p) { p.getFolderBox()->setText(other); }, true,
         [&] {
             EXPECT_EQ(Config::getInstance()->tk_searchpath, other);
             EXPECT_EQ(titles(), (std::vector<std::string>{"Other song"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the language back to the desktop's, Japanese in this fixture. The case that picks
        // Japanese by name needs this: after the English case it would otherwise be a real change
        // and ask for a rebuild.
        Config::getInstance()->tk_text_language = Config::kFollowDesktop;
        ASSERT_TRUE(open());
        c.change(*page());
        // Must run before check(), which looks at what the save left behind.
        EXPECT_EQ(page()->saveConfig(), c.rebuild);
        c.check();
        director().reset();
        director().setBackend(backend_);
    }
}

TEST_F(SettingsFixture, AnEmptyLibraryIsScannedAgainAtEverySave) {
    fs::create_directories(root_ / "empty");
    // Set in Config and scanned before the page opens, so the page starts with this folder and
    // saving finds its text unchanged.
    Config::getInstance()->tk_searchpath = (root_ / "empty").string();
    GameData::getInstance()->checkDirectory();
    ASSERT_TRUE(open());
    // Nothing was changed on the page; the rebuild is asked for because the library holds no
    // songs.
    EXPECT_TRUE(page()->saveConfig());
    // Songs copied in meanwhile are found by the next save, the folder text being the same.
    makeLibrary("empty", {"Late"});
    EXPECT_TRUE(page()->saveConfig());
    EXPECT_EQ(titles(), (std::vector<std::string>{"Late"}));
    // Once a song has been found, an unchanged page asks for no rebuild again.
    EXPECT_FALSE(page()->saveConfig());
}

TEST_F(SettingsFixture, JudgementBoxesStayWithinOneTo2000InOrderAndOffsetIsTrimmed) {
    ASSERT_TRUE(open());
    SettingsLayer* p = page();
    struct Typed {
        int box;
        const char* typed;
        const char* shown;
    };
    // Great 50, good 150, bad 210 around the box typed in: great within good within bad.
    const Typed judge[] = {{1, "0", "50"},     {1, "-5", "50"}, {1, "2500", "210"},  {1, "abc", "50"},
                           {1, "2000", "210"}, {1, "1", "50"},  {1, " 75ms", "75"},  {0, "0", "1"},
                           {0, "2000", "75"},  {0, "-9", "1"},  {2, "2500", "2000"}, {2, "1", "75"},
                           {2, "210", "210"}};
    // The boxes are not reset between entries, so the order of the table matters. After " 75ms"
    // the middle window is 75, which is why 2000 typed in box 0 becomes 75 and 1 typed in box 2 is
    // raised to 75. Text without a number, like "abc", ends at the lower limit.
    for (const Typed& t : judge) {
        p->getJudgeBox(t.box)->setText(t.typed);
        // Stands for the end of typing; the limits are applied to the box here and not by
        // setText().
        p->editBoxReturn(p->getJudgeBox(t.box));
        EXPECT_EQ(p->getJudgeBox(t.box)->getText(), t.shown) << t.box << ": " << t.typed;
    }
    // At most five decimals are kept, so 0.123456 is rounded to 0.12346. Trailing zeros go, but
    // one decimal always stays: "1" is shown as "1.0". Empty text and text that is no number count
    // as 0.
    const std::pair<const char*, const char*> offset[] = {
        {"abc", "0.0"}, {"-0.02500", "-0.025"}, {"1", "1.0"},    {"0.123456", "0.12346"},
        {"", "0.0"},    {"1e30", "10.0"},       {"-11", "-10.0"}};  // offsets stay within 10 s
    for (auto [typed, shown] : offset) {
        p->getOffsetBox()->setText(typed);
        p->editBoxReturn(p->getOffsetBox());
        EXPECT_EQ(p->getOffsetBox()->getText(), shown) << typed;
    }
    // Saving limits what was typed without a return too, and puts the windows in order.
    p->getJudgeBox(0)->setText("2500");
    p->getJudgeBox(2)->setText("-3");
    p->getOffsetBox()->setText("-0.05");
    p->saveConfig();
    Config* c = Config::getInstance();
    EXPECT_EQ(c->tk_judge[0], 1);
    EXPECT_EQ(c->tk_judge[1], 75);
    EXPECT_EQ(c->tk_judge[2], 2000);
    EXPECT_FLOAT_EQ(c->tk_scoreoffset, -0.05f);
    p->getOffsetBox()->setText("-1e30");
    p->saveConfig();
    EXPECT_FLOAT_EQ(c->tk_scoreoffset, -10.0f);
}

TEST_F(SettingsFixture, DefaultJudgementIsWrittenToConfigAtOnce) {
    // Differs from the default 50 and is set before opening, so both the box and the reset have
    // something to show.
    Config::getInstance()->tk_judge[0] = 7;
    ASSERT_TRUE(open());
    EXPECT_EQ(page()->getJudgeBox(0)->getText(), "7");
    // Unlike the choices on the other rows, this one reaches Config without saveConfig().
    page()->resetJudgeCallback(nullptr);
    EXPECT_EQ(Config::getInstance()->tk_judge[0], 50);
    const char* shown[3] = {"50", "150", "210"};
    for (int j = 0; j < 3; ++j) EXPECT_EQ(page()->getJudgeBox(j)->getText(), shown[j]);
    page()->resetOffsetCallback(nullptr);
    EXPECT_EQ(page()->getOffsetBox()->getText(), "0.0");
}

TEST_F(SettingsFixture, FolderButtonsMakeTheChartFolderOrSayThereIsNoStorage) {
    fs::create_directories(root_ / "internal");
    // Only the internal storage is given a folder. The external one stays empty, which the page
    // takes as no removable storage.
    internalStorage_ = (root_ / "internal").string();
    ASSERT_TRUE(open());
    const std::string before = page()->getFolderBox()->getText();
    // Index 1 is the external storage and index 0 the internal one.
    page()->resetPathCallback(nullptr, 1);
    frames(1);
    auto* dialog = dynamic_cast<Dialog*>(screen_->getChildByTag(SettingsLayer::kDialogTag));
    ASSERT_NE(dialog, nullptr) << "no removable media: a dialog says so";
    auto* message = dynamic_cast<engine::Label*>(dialog->getChildByTag(1));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), localized("notfound_sd_card"));
    EXPECT_EQ(page()->getFolderBox()->getText(), before);
    page()->closeDialogCallback(nullptr);
    // Closing takes the tag away at once while the dialog is still fading, so a search by tag no
    // longer finds it although the object is still there to be read.
    EXPECT_EQ(dialog->getTag(), -1) << "fading out, no longer found";

    page()->resetPathCallback(nullptr, 0);
    EXPECT_EQ(page()->getFolderBox()->getText(), internalStorage_ + "/TJA");
    // The button also creates the folder: the test itself made only its parent.
    EXPECT_TRUE(fs::is_directory(internalStorage_ + "/TJA"));
    EXPECT_EQ(Config::getInstance()->tk_searchpath, before) << "only saving takes the folder";
}

TEST_F(SettingsFixture, TheFolderBoxTakesAtMostFourKilobytes) {
    ASSERT_TRUE(open());
    engine::EditBox* box = page()->getFolderBox();
    ASSERT_NE(box, nullptr);
    // 400001 bytes with the slash, far above the limit, and the box must cut them down as the text
    // is set.
    box->setText("/" + std::string(400000, 'x'));
    EXPECT_EQ(box->getText().size(), size_t(SettingsLayer::kMaxFolderBytes));
    EXPECT_EQ(SettingsLayer::kMaxFolderBytes, 4096);
}

TEST_F(SettingsFixture, ACodeThatNamesNoKeyShowsAsNoAssignment) {
    // Written straight to Config, as a damaged settings file might supply them, since pressing a
    // key could not produce such codes. The labels must then look like those of an empty slot.
    Config::getInstance()->tk_gamePad[4] = 99999;
    Config::getInstance()->tk_gamePad[5] = -7;
    ASSERT_TRUE(open());
    EXPECT_EQ(textOf(page()->getPadLabel(4)), ": -");
    EXPECT_EQ(textOf(page()->getPadLabel(5)), ": -");
}

TEST_F(SettingsFixture, AKeyPressedWhileWaitingIsAssignedAndShownByName) {
    ASSERT_TRUE(open());
    const char* defaults[8] = {": F", ": J", ": D", ": K", ": -", ": -", ": -", ": -"};
    // The first four slots have default keys and the last four have none.
    for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(textOf(page()->getPadLabel(slot)), defaults[slot]);

    struct Case {
        int slot;
        KeyCode key;
        const char* shown;
    };
    const Case cases[] = {{5, KeyCode::Space, ": Space"},
                          {7, engine::controllerButton(0), ": Pad A"},
                          // Escape is a key like any other here: the screen stays.
                          {0, KeyCode::Back, ": Escape"}};
    for (const Case& c : cases) {
        // Makes the page wait for a key for this slot and opens a dialog; the frame after it lets
        // the dialog settle before the key arrives.
        page()->gamePadCallback(nullptr, c.slot);
        frames(1);
        EXPECT_EQ(page()->getWaitingPad(), c.slot);
        ASSERT_NE(screen_->getChildByTag(SettingsLayer::kDialogTag), nullptr);
        // The key goes through the backend like real input, so this covers the path that a direct
        // call of assignKey() leaves out.
        tap(c.key);
        EXPECT_EQ(textOf(page()->getPadLabel(c.slot)), c.shown);
        EXPECT_EQ(page()->getPending().tk_gamePad[c.slot], int32_t(c.key));
        // -1 means that no slot is waiting. It must be back after one key, or the next key would
        // be assigned as well.
        EXPECT_EQ(page()->getWaitingPad(), -1);
        EXPECT_EQ(screen_->getChildByTag(SettingsLayer::kDialogTag), nullptr);
        EXPECT_EQ(director().getRunningScene(), screen_->getScene()) << c.shown;
    }
    // With nothing waiting, keys assign nothing.
    tap(KeyCode::J);
    EXPECT_EQ(textOf(page()->getPadLabel(0)), ": Escape");
    page()->saveConfig();
    EXPECT_EQ(Config::getInstance()->tk_gamePad[5], int32_t(KeyCode::Space));
    EXPECT_EQ(Config::getInstance()->tk_gamePad[0], int32_t(KeyCode::Back));
}

}  // namespace
}  // namespace settings_test
