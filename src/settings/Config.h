#pragma once
// Every user setting, held in memory and persisted in the key-value store under its "tk_" key.

#include <cstdint>
#include <string>

class Config {
  public:
    /// The instance, created with the default settings on first use.
    static Config* getInstance();
    static void destroyInstance();

    /// True once a chart folder has been chosen (tk_searchpath is not "@init@").
    bool isInitSearchPath() const;
    /// Judgement windows back to 50, 150 and 210 ms.
    void resetJudge();
    /// Constant-speed table entry for `index` (0 to 15); −1 stands for tk_speed_value.
    int32_t getRegSpeed(int index) const;

    // Field names are the keys under which they are stored.
    float tk_scoreoffset = 0.0f;  // seconds
    int32_t tk_sound_engine = 1;  // 0 simple player, 1 id-based player
    std::string tk_searchpath = "@init@";
    int32_t tk_taikosize = 1;
    int32_t tk_taikoopacity = 255;
    bool tk_taiko_sound = true;
    bool tk_auto_play = false;
    int32_t tk_particle = 1;
    bool tk_dancer_cache = false;
    bool tk_auto_resize = false;
    int32_t tk_judge[3] = {50, 150, 210};  // ms: great, good, bad; keys tk_judge0..2
    int32_t tk_gamePad[8] = {};            // key codes; keys tk_gamePad0..7
    int32_t tk_speed_type = 0;
    int32_t tk_speed_value = 0;
    bool tk_turn = false;
    int32_t tk_doron = 0;
    int32_t tk_shuffle = 0;
    bool tk_menu_keep = false;
    int32_t tk_song_order = 0;
    bool tk_scroll_minus = false;
    bool tk_system_font = false;
    int32_t tk_music_volume = 100;  // percent
    int32_t tk_se_volume = 100;     // percent
    int32_t tk_combo_volume = 100;  // percent
    int32_t tk_error_version = 0;
    int32_t tk_receive_time = 0;   // seconds since 1970
    int32_t tk_reget_time = 3600;  // seconds
    int32_t tk_ad_select = 30;
    int32_t tk_ad_result = 10;
    int32_t tk_ad_wall = 90;
    int32_t tk_language = 9;

  private:
    Config();
};
