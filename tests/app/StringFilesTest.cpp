/*
 * Checks the four language files against one list of keys and against the printf conversions each
 * text has to carry. The first test loads the files in turn, pulls the conversions out of every
 * listed text and compares them with a fixed table, so the same arguments fit whichever language
 * is loaded. The second reads the English file alone and looks at the bytes of its texts. A key
 * added to one file must also go into the other three and into the list, and into the table of
 * conversions if its text takes arguments.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/FileUtils.h"

namespace {

// Every key the screens look up.
const char* const kKeys[] = {"title",
                             "new_version",
                             "not_found1",
                             "not_found2",
                             "not_found3",
                             "not_found4",
                             "difficulty_easy",
                             "difficulty_normal",
                             "difficulty_hard",
                             "difficulty_vary_hard",
                             "difficulty_edit",
                             "difficulty_tower",
                             "difficulty_easy2",
                             "difficulty_normal2",
                             "difficulty_hard2",
                             "difficulty_vary_hard2",
                             "difficulty_edit2",
                             "difficulty_tower2",
                             "difficulty_dan",
                             "difficulty_dan2",
                             "dan_songs",
                             "dan_next",
                             "dan_course",
                             "dan_song",
                             "exam_g",
                             "exam_jp",
                             "exam_jg",
                             "exam_jb",
                             "exam_s",
                             "exam_r",
                             "exam_h",
                             "exam_c",
                             "exam_a",
                             "exam_m",
                             "exam_l",
                             "exam_red",
                             "exam_gold",
                             "exam_failed",
                             "dan_passed",
                             "dan_passed_gold",
                             "dan_failed",
                             "pause_title",
                             "pause_resume",
                             "pause_retry",
                             "pause_practice",
                             "pause_leave",
                             "course_practice",
                             "practice_measure",
                             "practice_loop",
                             "practice_loop_from",
                             "practice_no_loop",
                             "practice_speed",
                             "practice_auto_on",
                             "practice_auto_off",
                             "practice_auto_button",
                             "practice_help",
                             "song_offset",
                             "song_offset_info",
                             "no_soundfile",
                             "course_unreadable",
                             "course_unreadable_info",
                             "folder_limit",
                             "reading_library",
                             "search_results",
                             "favourites",
                             "recently_played",
                             "no_music",
                             "settings",
                             "note_offset",
                             "sound_engine",
                             "display_offset",
                             "frame_rate",
                             "frame_rate_display",
                             "frame_rate_unlimited",
                             "audio_buffer",
                             "fps_60",
                             "fps_120",
                             "fps_144",
                             "fps_240",
                             "buffer_256",
                             "buffer_512",
                             "buffer_1024",
                             "offset_m40",
                             "offset_m20",
                             "offset_m10",
                             "offset_0",
                             "offset_p10",
                             "offset_p20",
                             "offset_p40",
                             "read_folder",
                             "taiko_size",
                             "taiko_opacity",
                             "taiko_se",
                             "auto_play",
                             "particle",
                             "dancer_cache",
                             "auto_resize",
                             "judge",
                             "game_pad",
                             "game_pad2",
                             "speed",
                             "turn",
                             "doron",
                             "shuffle",
                             "song_select",
                             "song_order",
                             "se_volume",
                             "combo_volume",
                             "bgm_volume",
                             "scroll_minus",
                             "system_font",
                             "media_player",
                             "open_sl",
                             "inner_storage",
                             "sd_card",
                             "small",
                             "medium",
                             "large",
                             "largelarge",
                             "percent_0",
                             "percent_50",
                             "percent_100",
                             "on",
                             "off",
                             "nothing",
                             "few",
                             "normal",
                             "don_left",
                             "don_right",
                             "katsu_left",
                             "katsu_right",
                             "x_speed",
                             "reg_speed",
                             "doron_e",
                             "stealth",
                             "50percent",
                             "100percent",
                             "every_close",
                             "keep_select",
                             "readdir_order",
                             "filename_order",
                             "songname_order",
                             "great",
                             "good",
                             "bad",
                             "offset_info",
                             "reset",
                             "default",
                             "max2000ms",
                             "dancer_info1",
                             "dancer_info2",
                             "auto_resize_info",
                             "push_speed",
                             "scroll_info1",
                             "scroll_info2",
                             "branches",
                             "branches_normal_only",
                             "branches_switch",
                             "branch_normal",
                             "branch_expert",
                             "branch_master",
                             "assign_button",
                             "notfound_inner_storage",
                             "notfound_sd_card",
                             "x1",
                             "x2",
                             "x3",
                             "x4",
                             "song_bpm",
                             "size_over",
                             "share",
                             "fullcombo",
                             "language",
                             "language_system",
                             "language_ja",
                             "language_en",
                             "language_zh",
                             "language_ko",
                             "quit_game",
                             "yes",
                             "no",
                             "result_early_late",
                             "result_mean_spread",
                             "result_offset_button",
                             "result_offset_note",
                             "result_offset_confirm",
                             "result_offset_done",
                             "hit_error_bar",
                             "calibrate_sound",
                             "calibrate_picture",
                             "calibration_sound_info",
                             "calibration_picture_info",
                             "calibration_listen",
                             "calibration_taps",
                             "calibration_estimate",
                             "calibration_save",
                             "calibration_retry",
                             "calibration_back",
                             "calibration_start",
                             "update",
                             "later",
                             "best_not_saved",
                             "watch_best",
                             "result_watch",
                             "replay_chart_changed",
                             "replay_unreadable",
                             "replay_mark"};

// The conversions a text feeds to printf, "%%" excluded.
std::string conversions(const std::string& text) {
    // In order: flags, width, precision, length and the conversion letter, so "%5.2f" matches
    // whole with width 5 and precision 2. "%%" has to match as well: the search then steps over
    // both signs, and "%%d" is not misread as "%d". A positional "%1$s" or a starred "%*d" does
    // not match, so a text using one comes out with a letter missing. The expression is static
    // because compiling it is slow and the iterators keep a pointer to it.
    static const std::regex spec("%([-+ #0]*[0-9]*(\\.[0-9]+)?(hh|h|ll|l)?[diouxXeEfgGcsp%])");
    std::string found;
    // A default-built iterator marks the end. The matches come from left to right without
    // overlapping, which keeps the letters in the order printf takes its arguments.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), spec); it != std::sregex_iterator(); ++it) {
        // The pattern ends on the conversion letter and never matches an empty string, so the last
        // character exists and is that letter. Flags, width, precision and length are dropped:
        // "%d", "%03d" and "%ld" all count as "d", and a translation may pad a number differently.
        char conversion = it->str().back();
        if (conversion != '%') found += conversion;
    }
    return found;
}

// The conversions the text of `key` must hold, in the form conversions() returns: one letter per
// argument, in order. It is the same for every language, since the arguments passed do not change
// with the file. Changing the arguments of a text means changing its line here together with all
// four files.
std::string expectedConversions(const std::string& key) {
    if (key == "not_found4") return "s";
    // Order matters as much as number: "ds" is an integer and then a string, while "sd" for
    // search_results is the reverse. A translation that swapped the two would make printf take an
    // integer for a pointer, so its word order has to bend to the arguments.
    if (key == "size_over") return "ds";
    if (key == "share") return "ssddd";
    if (key == "dan_songs" || key == "dan_song") return "d";
    if (key == "exam_m" || key == "exam_l") return "s";
    if (key == "result_early_late" || key == "calibration_taps") return "dd";
    if (key == "result_mean_spread") return "ss";
    if (key == "result_offset_button" || key == "result_offset_confirm" || key == "result_offset_done")
        return "s";
    if (key == "calibration_estimate") return "ssdd";
    if (key == "course_unreadable") return "d";
    if (key == "course_unreadable_info") return "ds";
    if (key == "folder_limit") return "d";
    if (key == "search_results") return "sd";
    if (key == "practice_measure" || key == "practice_loop") return "dd";
    if (key == "practice_loop_from") return "d";
    if (key == "practice_speed") return "s";
    if (key == "best_not_saved") return "s";
    if (key == "replay_unreadable") return "s";
    // Any other key takes no arguments, and a conversion in its text is an error. A percent sign
    // is still allowed: "50%" at the end of a text and "50%%" both give an empty string.
    return "";
}

// Walks the list once per file, and the file name and key in each message tell which translation
// is at fault. An ASSERT ends the whole test, so the files after that one stay unchecked, while a
// failed EXPECT lets the remaining keys be reported in the same run.
TEST(StringFiles, EveryKeyInEveryLanguageWithItsPlaceholders) {
    // Tries the helper on a known text first, since the comparisons below rest on it. "%s" gives
    // s, "%5.2f" gives f, "%d" gives d, "%%" gives nothing and "%ld" gives d: "sfdd", written here
    // as two literals that the compiler joins.
    EXPECT_EQ(conversions("%s at %5.2f, %d%% and %ld"),
              "sfd"
              "d");
    for (const char* file : {"String/string_ja.plist", "String/string_zh-hant.plist",
                             "String/string_ko.plist", "String/string_en.plist"}) {
        auto& files = engine::FileUtils::getInstance();
        // Set before the lookup, so that the names are resolved in the resource folder given by
        // the build and not wherever an earlier test pointed the shared instance.
        files.setSearchPaths({TAIKO_RESOURCE_DIR});
        std::string path = files.fullPathForFilename(file);
        ASSERT_FALSE(path.empty()) << file;
        auto table = files.getValueMapFromFile(path);
        for (const char* key : kKeys) {
            auto found = table.find(key);
            // This has to be an ASSERT: the next lines read found->second, which must not be done
            // on end(). It also catches a file that gave an empty table, at the very first key.
            ASSERT_NE(found, table.end()) << file << ": " << key;
            EXPECT_FALSE(found->second.empty()) << file << ": " << key;
            EXPECT_EQ(conversions(found->second), expectedConversions(key)) << file << ": " << key;
        }
        // Every listed key was found above, so equal sizes leave no room for others: one extra
        // entry in the file makes the table one larger than the list. This relies on the list
        // holding each key once, as a repeated one would be counted twice here but only once in
        // the table.
        EXPECT_EQ(table.size(), std::size(kKeys)) << file << " holds keys nobody looks up";
    }
}

}  // namespace

namespace {

// Every English text is written in English: nothing from the other files is left behind. The
// names of the other languages are the exception, shown in their own script everywhere.
TEST(StringFiles, EnglishTextsHoldNoJapaneseOrKoreanScript) {
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({TAIKO_RESOURCE_DIR});
    auto table = files.getValueMapFromFile(files.fullPathForFilename("String/string_en.plist"));
    // Without this an empty table would let the test pass, as the loop below would have nothing to
    // look at.
    ASSERT_FALSE(table.empty());
    for (const auto& [key, text] : table) {
        // Skips language_ja, language_en, language_zh and language_ko. The key "language" has no
        // underscore after it and is checked like the rest, and language_system is let through to
        // the check because its text is a phrase to translate, not the name of a language.
        if (key.starts_with("language_") && key != "language_system") continue;
        // UTF-8 lead bytes 0xE3 to 0xED start U+3000 to U+DFFF: kana, kanji and hangul.
        bool foreign = false;
        // The bytes are taken as unsigned because a plain char may be signed, and 0xE3 would then
        // be negative and never reach the bound. Continuation bytes run from 0x80 to 0xBF, so only
        // a lead byte can fall in the range. The kana U+3042 is E3 81 82 and is caught by its
        // first byte; an ellipsis, E2 80 A6, and an accented e, C3 A9, pass.
        for (unsigned char c : text) foreign = foreign || (c >= 0xE3 && c <= 0xED);
        EXPECT_FALSE(foreign) << key << ": " << text;
    }
}

}  // namespace
