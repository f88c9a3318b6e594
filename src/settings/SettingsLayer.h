#pragma once
// The settings page inside the settings screen's scroll layer: the rows of the settings table,
// the values chosen on them kept in a pending copy of Config until the screen is left, then
// written to Config by `saveConfig`.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/EditBox.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Slider.h"
#include "settings/Config.h"
#include "settings/SettingsTable.h"

class Dialog;

class SettingsLayer : public engine::Layer, public engine::EditBoxDelegate {
  public:
    /// Tag of a dialog on the screen (the page's grandparent).
    static constexpr int kDialogTag = 1000;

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

    // Choice rows: sound "DONG", the row's buttons recoloured, the pending value stored. Each
    // forwards to `chooseOption`.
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
    /// Button `option` of the choice row of the setting at `setting` in the table.
    void chooseOption(std::size_t setting, int option);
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
    /// (library rescanned, or a setting marked so in the table changed).
    bool saveConfig();

    /// Assigns `key` to the slot waiting for one and closes the dialog; false when no slot waits.
    bool assignKey(engine::KeyCode key);
    int32_t getWaitingPad() const { return waitingPad; }
    /// The values chosen on the page (a copy of Config).
    const Config& getPending() const { return pending; }

    /// What the keyboard can reach: each row's controls, left to right.
    struct Control {
        engine::MenuItem* button = nullptr;
        engine::EditBox* box = nullptr;
        engine::Slider* slider = nullptr;
        engine::Node* node() const;
    };
    const std::vector<std::vector<Control>>& getRowControls() const { return rowControls; }
    /// The box of the offset row of setting `key` (tk_scoreoffset by default); none without one.
    engine::EditBox* getOffsetBox(std::string_view key = "tk_scoreoffset") const;
    /// Longest chart folder the folder box takes, in bytes.
    static constexpr int kMaxFolderBytes = 4096;
    engine::EditBox* getFolderBox() const { return folderBox; }
    engine::EditBox* getJudgeBox(int j) const { return judgeBoxes[j]; }
    /// The value label of speed type `type`, the key label of pad slot `slot`, and the slider of
    /// volume row `volume` (0 effects, 1 combo, 2 music).
    engine::Label* getSpeedLabel(int type) const { return speedLabels.at(type); }
    engine::Label* getPadLabel(int slot) const { return padLabels.at(slot); }
    engine::Slider* getVolumeSlider(int volume) const { return volumeRows.at(volume).slider; }
    /// The y of row `row`'s title in the page.
    float rowY(int row) const { return rowYs.at(row); }

  private:
    SettingsLayer();

    /// A button and the label of its normal look, recoloured when chosen.
    struct OptionButton {
        engine::MenuItemSprite* item = nullptr;
        engine::Label* label = nullptr;
    };
    /// A title label at (40, y) of row `row`; returns its width.
    float addTitle(int row, const char* key);
    void addNote(const char* key, float x, float y);
    /// Buttons for the options of `row`'s setting at x + k × step, the one at `current` red,
    /// pressing `press(k)`; registered under `row`.
    std::vector<OptionButton> addChoices(int row, const SettingRow& setting, float x, int current,
                                         const std::function<void(int)>& press);
    /// What `createMenuFrame` makes, with the label of the normal look.
    struct Frame {
        engine::RefPtr<engine::MenuItemSprite> item;
        engine::Label* label = nullptr;
    };
    Frame makeFrame(const std::string& text, bool current, float w, engine::MenuItem::Callback callback,
                    bool systemFont);
    OptionButton addButton(int row, const char* key, float x, float y, float width,
                           engine::MenuItem::Callback callback, bool current = false,
                           bool systemFont = false);
    engine::EditBox* addEditBox(int row, float x, float y, float width, int inputMode,
                                const std::string& text);
    void layOutRows();
    void buildRows();
    // Builders of the row kinds; each returns the width of its (first) title.
    float buildChoiceRow(int row, std::size_t setting, float titleAbove);
    float buildLanguageRow(int row, std::size_t setting);
    float buildSpeedRow(int row, std::size_t setting);
    float buildOffsetRow(int row, std::size_t setting);
    /// Opens the calibration `mode`; what it saves becomes the page's pending value.
    void openCalibration(CalibrationMode mode);
    void addCalibrationButton(int row, CalibrationMode mode, float x, float y);
    float buildFolderRow(int row, const Setting& setting);
    float buildJudgeRow(int row, const Setting& setting);
    float buildPadRows(int row, const Setting& setting);
    /// The volume rows of `settings`, their sliders lined up after the widest title.
    void buildVolumeRows(int row, std::span<const Setting> settings);
    void addNotes(const SettingRow& setting, float x, float y);
    /// "DONG", then the labels of `buttons` red for `index` and white for the others.
    void choose(const std::vector<OptionButton>& buttons, int index);
    void showDialog(const char* key);
    engine::Node* screen() const;
    /// True while a finger drags the page further than a tap moves.
    bool isDragging() const;
    static constexpr float kDragDistance = 10.f;
    std::string keyLabelText(int32_t code) const;

    float labelOffset = 1.f;
    Config pending;
    Config built;  // the values the page was built with
    std::vector<float> rowYs;

    /// The buttons of each choice row, by the place of its setting in the table.
    std::vector<std::vector<OptionButton>> choiceButtons;
    std::array<engine::Label*, 2> speedLabels{};
    std::array<engine::Label*, std::extent_v<decltype(Config::tk_gamePad)>> padLabels{};
    engine::RefPtr<Dialog> dialog;
    struct VolumeRow {
        engine::Slider* slider = nullptr;
        engine::Label* label = nullptr;
        std::size_t setting = 0;
    };
    std::vector<VolumeRow> volumeRows;
    /// The decimal box of each offset row, by setting.
    struct OffsetRow {
        std::size_t setting = 0;
        engine::EditBox* box = nullptr;
    };
    std::vector<OffsetRow> offsetRows;
    engine::EditBox* folderBox = nullptr;
    std::array<engine::EditBox*, std::extent_v<decltype(Config::tk_judge)>> judgeBoxes{};
    std::vector<engine::RefPtr<engine::MenuItem>> menuItems;  // until the menu holds them
    std::vector<std::vector<Control>> rowControls;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
    int32_t waitingPad = -1;
    engine::KeyCode assignedKey = engine::KeyCode::None;  // its release is swallowed
};
