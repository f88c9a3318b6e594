#pragma once
// The settings page inside the settings screen's scroll layer: one row per setting, the values
// chosen on it kept pending until the screen is left, then written to Config by `saveConfig`.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/EditBox.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Slider.h"

class SettingsLayer : public engine::Layer, public engine::EditBoxDelegate {
  public:
    /// Rows of the page, top to bottom.
    static constexpr int kRowCount = 28;
    static constexpr int kLanguageRow = 24;
    static constexpr int kErrorBarRow = 25;
    static constexpr int kDisplayOffsetRow = 26;
    static constexpr int kCalibrationRow = 27;
    /// Tags of labels the page updates.
    static constexpr int kPadLabelTag = 10;  // + slot 0 to 7
    static constexpr int kSpeedLabelTags[2] = {18, 19};
    static constexpr int kVolumeLabelTag = 20;  // + 0 effects, 1 combo, 2 music
    /// Tag of a dialog on the screen (the page's grandparent).
    static constexpr int kDialogTag = 1000;

    /// Values chosen on the page, written to Config by `saveConfig`.
    struct Pending {
        int32_t soundEngine = 0;
        int32_t taikoSize = 0;
        int32_t taikoOpacity = 0;
        bool taikoSound = false;
        bool autoPlay = false;
        int32_t particle = 0;
        bool dancerCache = false;
        bool autoResize = false;
        std::array<int32_t, 3> judge{};
        std::array<int32_t, 8> gamePad{};
        int32_t speedType = 0;
        int32_t speedValue = 0;
        bool turn = false;
        int32_t doron = 0;
        int32_t shuffle = 0;
        bool menuKeep = false;
        int32_t songOrder = 0;
        bool scrollMinus = false;
        bool systemFont = false;
        int32_t seVolume = 0;
        int32_t comboVolume = 0;
        int32_t musicVolume = 0;
        int32_t textLanguage = -1;
        bool hitErrorBar = true;
    };

    /// A page built from the current Config.
    static engine::RefPtr<SettingsLayer> create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// An option button w × 56: grey frame, white when selected, with the text (red when
    /// `current`) under tag 0 of both images. `systemFont` draws the text in the system font.
    engine::RefPtr<engine::MenuItemSprite> createMenuFrame(const std::string& text, bool current, float w,
                                                           engine::MenuItem::Callback callback,
                                                           bool systemFont = false);

    // Choice rows: sound "DONG", the row's buttons recoloured, the pending value stored.
    void soundEngineCallback(engine::Ref* sender, int index);
    void taikoSizeCallback(engine::Ref* sender, int index);
    void opacityCallback(engine::Ref* sender, int index);
    void taikoSoundCallback(engine::Ref* sender, int index);
    void autoPlayCallback(engine::Ref* sender, int index);
    void particleCallback(engine::Ref* sender, int index);
    void dancerCacheCallback(engine::Ref* sender, int index);
    void autoResizeCallback(engine::Ref* sender, int index);
    void turnCallback(engine::Ref* sender, int index);
    void doronCallback(engine::Ref* sender, int index);
    void shuffleCallback(engine::Ref* sender, int index);
    void menuKeepCallback(engine::Ref* sender, int index);
    void songOrderCallback(engine::Ref* sender, int index);
    void scrollMinusCallback(engine::Ref* sender, int index);
    void systemFontCallback(engine::Ref* sender, int index);
    void languageCallback(engine::Ref* sender, int index);
    void hitErrorBarCallback(engine::Ref* sender, int index);
    /// Opens the calibration screen by sound (0) or by picture (1).
    void calibrationCallback(engine::Ref* sender, int index);
    /// Type 0 multiplier, 1 constant speed: the same type again steps the value (wrapping after
    /// 3 or 15), the other type starts at 0.
    void speedCallback(engine::Ref* sender, int type);
    /// Opens the "assign_button" dialog; the next key pressed goes to `slot`.
    void gamePadCallback(engine::Ref* sender, int slot);
    void resetOffsetCallback(engine::Ref* sender);
    /// Resets the judgement windows in Config at once.
    void resetJudgeCallback(engine::Ref* sender);
    /// The chart folder on internal storage (0) or removable media (1), created when missing.
    void resetPathCallback(engine::Ref* sender, int storage);
    void closeDialogCallback(engine::Ref* sender);
    void valueChanged(engine::Slider* slider);
    /// Offset and judgement boxes rewrite their text as the number it is read as.
    void editBoxReturn(engine::EditBox* box) override;
    void updateSpeedLabel();

    /// Writes the pending values to Config and saves it; true when song select must be rebuilt
    /// (library rescanned, song order, font or language changed).
    bool saveConfig();

    /// Assigns `key` to the slot waiting for one and closes the dialog; false when no slot waits.
    bool assignKey(engine::KeyCode key);
    int32_t getWaitingPad() const { return waitingPad; }
    const Pending& getPending() const { return pending; }

    /// What the keyboard can reach: each row's controls, left to right.
    struct Control {
        engine::MenuItem* button = nullptr;
        engine::EditBox* box = nullptr;
        engine::Slider* slider = nullptr;
        engine::Node* node() const;
    };
    const std::vector<std::vector<Control>>& getRowControls() const { return rowControls; }
    engine::EditBox* getOffsetBox() const { return offsetBox; }
    engine::EditBox* getDisplayOffsetBox() const { return displayOffsetBox; }
    engine::EditBox* getFolderBox() const { return folderBox; }
    engine::EditBox* getJudgeBox(int j) const { return judgeBoxes[j]; }
    /// The y of row `row`'s title in the page.
    float rowY(int row) const;

  private:
    SettingsLayer() = default;

    using ChoiceHandler = void (SettingsLayer::*)(engine::Ref*, int);
    /// A title label at (40, y) of row `row`; returns its width.
    float addTitle(int row, const char* key);
    void addNote(const char* key, float x, float y);
    /// Buttons for `keys` at x + k × step, the one at `current` red; registered under `row`.
    std::vector<engine::MenuItemSprite*> addChoices(int row, float x, float y,
                                                    const std::vector<const char*>& keys, int current,
                                                    float width, float step, ChoiceHandler handler);
    engine::MenuItemSprite* addButton(int row, const char* key, float x, float y, float width,
                                      engine::MenuItem::Callback callback, bool current = false,
                                      bool systemFont = false);
    engine::EditBox* addEditBox(int row, float x, float y, float width, int inputMode,
                                const std::string& text);
    void buildRows();
    void buildPadRow(int row, int firstSlot, float titleWidth);
    void buildVolumeRow(int row, int index, float x, int32_t value);
    /// "DONG", then the labels of `buttons` red for `index` and white for the others.
    void choose(const std::vector<engine::MenuItemSprite*>& buttons, int index);
    void showDialog(const char* key);
    engine::Node* screen() const;
    /// True while a finger drags the page further than a tap moves.
    bool isDragging() const;
    static constexpr float kDragDistance = 10.f;
    std::string keyLabelText(int32_t code) const;

    float labelOffset = 1.f;
    Pending pending;
    bool builtAutoResize = false;
    int32_t builtSongOrder = 0;
    bool builtSystemFont = false;
    int32_t builtLanguage = 0;  // the language the page is shown in

    std::vector<engine::MenuItemSprite*> soundEngineButtons, taikoSizeButtons, opacityButtons,
        taikoSoundButtons, autoPlayButtons, particleButtons, dancerCacheButtons, autoResizeButtons,
        turnButtons, doronButtons, shuffleButtons, menuKeepButtons, songOrderButtons, scrollMinusButtons,
        systemFontButtons, languageButtons, speedButtons, hitErrorBarButtons;
    std::array<engine::MenuItemSprite*, 8> padButtons{};
    engine::EditBox* offsetBox = nullptr;
    engine::EditBox* displayOffsetBox = nullptr;
    engine::EditBox* folderBox = nullptr;
    std::array<engine::EditBox*, 3> judgeBoxes{};
    std::vector<engine::RefPtr<engine::MenuItem>> menuItems;  // until the menu holds them
    std::vector<std::vector<Control>> rowControls;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
    int32_t waitingPad = -1;
    engine::KeyCode assignedKey = engine::KeyCode::None;  // its release is swallowed
};
