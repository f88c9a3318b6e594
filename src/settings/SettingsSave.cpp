// Leaving the settings page: the pending values go to Config, the library follows.
#include <algorithm>
#include <iterator>

#include "app/AppDelegate.h"
#include "app/GameData.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/TextureCache.h"
#include "library/Song.h"
#include "settings/Config.h"
#include "settings/SettingsLayer.h"
#include "settings/SettingsRules.h"
#include "settings/SettingsTable.h"
#include "text/TextNumbers.h"

// Order matters here: the text boxes are read into `pending`, `pending` is copied to Config, and
// only then do the library, frame rate and audio pick up the new values.
bool SettingsLayer::saveConfig() {
    Config* config = Config::getInstance();
    for (const OffsetRow& offset : offsetRows) {
        if (offset.box)
            pending.*std::get<float Config::*>(settingsTable()[offset.setting].field) =
                offsetBoxValue(settingsTable()[offset.setting], offset.box->getText());
    }
    for (std::size_t j = 0; j < judgeBoxes.size(); ++j) {
        if (judgeBoxes[j]) pending.tk_judge[j] = limitJudge(parseInteger(judgeBoxes[j]->getText()));
    }
    // Restores the ascending order of the windows whatever order they were typed in: 80, 30, 60 is
    // stored as 30, 60, 80.
    std::sort(std::begin(pending.tk_judge), std::end(pending.tk_judge));
    GameData* data = GameData::getInstance();
    pending.tk_searchpath = folderBox ? folderBox->getText() : config->tk_searchpath;
    // Must be worked out before the copy loop below, which overwrites the old folder in Config. A
    // list without genres is rescanned even when the folder is unchanged.
    const bool rescan = pending.tk_searchpath != config->tk_searchpath || data->songList.genres.empty();

    for (const Setting& setting : settingsTable()) {
        if (setting.row.kind != RowKind::None) setting.copy(pending, *config);
    }

    auto& textures = engine::TextureCache::getInstance();
    textures.setReduceOversized(config->tk_auto_resize);
    if (config->tk_auto_resize != built.tk_auto_resize) textures.removeUnusedTextures();
    if (rescan) {
        data->checkDirectory();
        textures.removeUnusedTextures();
    }
    config->save();

    // Config already holds the new values, so `built` is the only record of the old ones. Sorting
    // follows the rescan and so covers a freshly read list.
    if (config->tk_song_order != built.tk_song_order) data->sortSongList(config->tk_song_order);

    if (config->tk_frame_rate != built.tk_frame_rate) AppDelegate::applyFrameRate();

    auto& audio = engine::SimpleAudioEngine::getInstance();
    audio.setBackgroundMusicVolume(config->tk_music_volume / 100.0f);
    audio.setEffectsVolume(config->tk_se_volume / 100.0f);

    bool rebuild = rescan;
    for (const Setting& setting : settingsTable()) {
        if (!setting.rebuildsSongSelect) continue;
        int32_t before = setting.get(built);
        int32_t after = setting.get(*config);
        // Values that `shownAs` maps to the same result count as unchanged and cause no rebuild.
        if (setting.shownAs) {
            before = setting.shownAs(before);
            after = setting.shownAs(after);
        }
        rebuild = rebuild || before != after;
    }
    return rebuild;
}
