// Leaving the settings page: the pending values go to Config, the library follows.
#include <algorithm>

#include "app/GameData.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/TextureCache.h"
#include "settings/Config.h"
#include "settings/SettingsLayer.h"
#include "settings/SettingsRules.h"
#include "text/TextNumbers.h"

bool SettingsLayer::saveConfig() {
    Config* config = Config::getInstance();
    if (offsetBox) config->tk_scoreoffset = parseDecimal(offsetBox->getText());
    if (displayOffsetBox)
        config->tk_display_offset = limitDisplayOffset(parseDecimal(displayOffsetBox->getText()));
    config->tk_hit_error_bar = pending.hitErrorBar;

    config->tk_taikosize = pending.taikoSize;
    config->tk_taikoopacity = pending.taikoOpacity;
    config->tk_auto_play = pending.autoPlay;
    config->tk_taiko_sound = pending.taikoSound;
    config->tk_sound_engine = pending.soundEngine;
    config->tk_particle = pending.particle;
    config->tk_dancer_cache = pending.dancerCache;
    config->tk_speed_type = pending.speedType;
    config->tk_speed_value = pending.speedValue;
    config->tk_turn = pending.turn;
    config->tk_doron = pending.doron;
    config->tk_shuffle = pending.shuffle;
    config->tk_menu_keep = pending.menuKeep;
    config->tk_scroll_minus = pending.scrollMinus;
    config->tk_system_font = pending.systemFont;
    config->tk_auto_resize = pending.autoResize;
    config->tk_song_order = pending.songOrder;
    config->tk_se_volume = pending.seVolume;
    config->tk_combo_volume = pending.comboVolume;
    config->tk_music_volume = pending.musicVolume;
    config->tk_text_language = pending.textLanguage;

    auto& textures = engine::TextureCache::getInstance();
    textures.setReduceOversized(config->tk_auto_resize);
    if (config->tk_auto_resize != builtAutoResize) textures.removeUnusedTextures();

    for (int j = 0; j < 3; ++j) {
        if (!judgeBoxes[j]) continue;
        pending.judge[j] = limitJudge(parseInteger(judgeBoxes[j]->getText()));
        config->tk_judge[j] = pending.judge[j];
    }

    GameData* data = GameData::getInstance();
    bool rescanned = false;
    const std::string folder = folderBox ? folderBox->getText() : config->tk_searchpath;
    if (folder != config->tk_searchpath || data->songList.genres.empty()) {
        config->tk_searchpath = folder;
        data->checkDirectory();
        textures.removeUnusedTextures();
        rescanned = true;
    }

    std::copy(pending.gamePad.begin(), pending.gamePad.end(), config->tk_gamePad);
    config->save();

    const bool orderChanged = config->tk_song_order != builtSongOrder;
    if (orderChanged) data->sortSongList(config->tk_song_order);

    auto& audio = engine::SimpleAudioEngine::getInstance();
    audio.setBackgroundMusicVolume(config->tk_music_volume / 100.0f);
    audio.setEffectsVolume(config->tk_se_volume / 100.0f);

    // Texts already on screen keep their language, so a new one needs a new song select too.
    return rescanned || orderChanged || config->tk_system_font != builtSystemFont ||
           Config::getCurrentLanguage() != builtLanguage;
}
