#pragma once
// Every user setting, held in memory and persisted in the key-value store under its "tk_" key.

#include <cstdint>
#include <string>

#include "engine/Ref.h"

namespace engine {
class HttpClient;
struct HttpResponse;
class Label;
}  // namespace engine

class Config {
  public:
    /// The instance, created with the default settings on first use.
    static Config* getInstance();
    static void destroyInstance();

    /// Reads every setting from the key-value store, the current values being the fallbacks, hands
    /// tk_auto_resize to the texture cache and the music and effect volumes to the simple player.
    void load();
    /// Writes every setting to the key-value store and flushes it to disk; false when the file
    /// could not be written.
    bool save();

    /// True once a chart folder has been chosen (tk_searchpath is not "@init@").
    bool isInitSearchPath() const;
    /// Judgement windows back to their defaults.
    void resetJudge();
    /// Constant-speed table entry for `index` (0 to 15); −1 stands for tk_speed_value.
    int32_t getRegSpeed(int index) const;

    /// Language codes of the texts.
    static constexpr int32_t kEnglish = 0;
    static constexpr int32_t kChinese = 1;
    static constexpr int32_t kKorean = 8;
    static constexpr int32_t kJapanese = 9;
    /// tk_frame_rate values besides a cap in frames per second.
    static constexpr int32_t kFollowDisplay = 0;
    static constexpr int32_t kUnlimited = -1;
    /// Seconds between frames that tk_frame_rate asks for on a display refreshed every
    /// `displayInterval` seconds (0 for no wait).
    double frameInterval(double displayInterval) const;
    /// tk_text_language when the texts follow the desktop.
    static constexpr int32_t kFollowDesktop = -1;

    /// The language of the texts: tk_text_language when one is chosen, else the desktop's.
    /// Picks the texts and, for labels not following the font setting, the font.
    static int32_t getCurrentLanguage();
    /// The language a tk_text_language value shows the texts in: the desktop's for any value but
    /// the four language codes.
    static int32_t languageOf(int32_t choice);
    /// The desktop's language (LC_ALL, else LC_MESSAGES, else LANG): 9 Japanese, 1 Chinese,
    /// 8 Korean, 0 English for any other.
    static int32_t getDesktopLanguage();

    /// A text label at `fontSize` design units, left/top aligned, no fixed size. With `useSetting`
    /// the font follows tk_system_font (system font "Arial" or the bundled font file); without,
    /// Chinese and Korean desktops get the system font and all others the bundled font. Text with
    /// Hangul, which the bundled font lacks, always gets the system font.
    static engine::RefPtr<engine::Label> createLabel(const std::string& text, float fontSize,
                                                     bool useSetting);

    /// Highest version number taken from a remote configuration.
    static constexpr int32_t kMaxRemoteVersion = 1000;
    /// Longest wait before the remote configuration is asked again: a week.
    static constexpr int32_t kMaxRegetSeconds = 7 * 24 * 3600;
    /// Highest value of the other remote times: a day.
    static constexpr int32_t kMaxRemoteSeconds = 24 * 3600;
    /// Asks the build's configuration endpoint (TAIKO_CONFIG_ENDPOINT) for a new remote
    /// configuration, as `requestConfig(endpoint)` does.
    void requestConfig();
    /// Asks `endpoint` for a new remote configuration unless the last one is still valid
    /// (tk_receive_time + tk_reget_time, at most a week, not yet passed) or `endpoint` is empty. The answer
    /// is applied on the main thread.
    void requestConfig(const std::string& endpoint);
    /// Completion of `requestConfig`: a successful answer's body goes to `parseJson`.
    void onHttpRequestCompleted(engine::HttpClient* client, const engine::HttpResponse* response);
    /// Applies a remote configuration text and sets tk_receive_time to now; a text that is not
    /// JSON changes nothing. A value that is not a whole number from 0 to its limit is ignored.
    void parseJson(const std::string& text);

    // Field names are the keys under which they are stored; their defaults are in the settings
    // table, set by the constructor.
    float tk_scoreoffset{};       // seconds
    int32_t tk_sound_engine{};    // 0 simple player, 1 id-based player
    int32_t tk_display_offset{};  // ms the notes are drawn later (earlier when negative)
    int32_t tk_frame_rate{};      // kFollowDisplay, kUnlimited or frames per second at most
    int32_t tk_audio_buffer{};    // frames of each sound device buffer
    std::string tk_searchpath;
    int32_t tk_taikosize{};
    int32_t tk_taikoopacity{};
    bool tk_taiko_sound{};
    bool tk_auto_play{};
    int32_t tk_particle{};
    bool tk_dancer_cache{};
    bool tk_auto_resize{};
    int32_t tk_judge[3]{};    // ms: great, good, bad; keys tk_judge0..2
    int32_t tk_gamePad[8]{};  // engine key codes; keys tk_gamePad0..7
    int32_t tk_speed_type{};
    int32_t tk_speed_value{};
    bool tk_turn{};
    int32_t tk_doron{};
    int32_t tk_shuffle{};
    bool tk_menu_keep{};
    int32_t tk_song_order{};
    bool tk_scroll_minus{};
    int32_t tk_branch{};  // 0 the normal branch only, 1 the branch the play earns
    bool tk_system_font{};
    int32_t tk_music_volume{};  // percent
    int32_t tk_se_volume{};     // percent
    int32_t tk_combo_volume{};  // percent
    int32_t tk_error_version{};
    int32_t tk_receive_time{};         // seconds since 1970
    int32_t tk_reget_time{};           // seconds
    int32_t tk_version_notice_time{};  // seconds since 1970: the new-version dialog last shown
    int32_t tk_ad_select{};
    int32_t tk_ad_result{};
    int32_t tk_ad_wall{};
    // The chart and course last played, where song select opens when it is made anew.
    std::string tk_last_chart;
    int32_t tk_last_course{};
    int32_t tk_language{};
    int32_t tk_text_language{};  // kFollowDesktop or a language code
    bool tk_hit_error_bar{};     // the play screen shows the last hits' errors

  private:
    Config();
    /// Every value the settings screen limits, brought into its range (done by `load`).
    void bringIntoRange();
};
