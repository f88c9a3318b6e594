/*
 * Builds the settings page from the settings table and lets the player edit `pending`, a copy of
 * Config. layOutRows gives every titled line its height, then buildRows walks the same table in
 * the same order to fill those lines, gathering the buttons into one menu at the end. Option
 * presses and slider moves write to `pending`, while offsets, judgement windows and the folder are
 * edited as text in their boxes. A pad slot takes two steps, a press that opens a dialog and then
 * the next key, with `waitingPad` and `assignedKey` carrying the state between events.
 */
#include "settings/SettingsLayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/LocalizedString.h"
#include "app/Platform.h"
#include "app/SceneRouter.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/SimpleAudioEngine.h"
#include "library/Song.h"
#include "select/widgets/Dialog.h"
#include "select/widgets/Menu.h"
#include "select/widgets/ScrollLayer.h"
#include "select/widgets/SelectFrameNode.h"
#include "settings/Config.h"
#include "settings/SettingsRules.h"
#include "text/TextNumbers.h"
#include "theme/ThemeReader.h"

namespace {

const engine::Color4B kWhite{255, 255, 255, 255};
const engine::Color4B kRed{255, 0, 0, 255};
const engine::Color4B kShadow{64, 64, 64, 255};

engine::RefPtr<engine::Label> makeLabel(const std::string& s, float size, bool systemFont = false) {
    auto label = systemFont ? engine::Label::createWithSystemFont(s, "Arial Bold", size)
                            : Config::createLabel(s, size, false);
    if (label) label->setTextColor(kWhite);
    return label;
}

}  // namespace

// Whoever adds a control fills one of the three pointers and leaves the others null, so the first
// one set is the control's node.
engine::Node* SettingsLayer::Control::node() const {
    if (button) return button;
    if (box) return box;
    return slider;
}

engine::RefPtr<SettingsLayer> SettingsLayer::create() {
    engine::RefPtr<SettingsLayer> layer(new SettingsLayer());
    return layer->init() ? layer : nullptr;
}

SettingsLayer::SettingsLayer() : pending(*Config::getInstance()), built(pending) {}

// The order matters: layOutRows uses `labelOffset`, buildRows reads both the row heights and
// `pending`, and updateSpeedLabel writes to labels that buildRows creates. `pending` is copied
// again here, so the page shows Config as it stands now rather than at construction.
bool SettingsLayer::init() {
    if (!Layer::init()) return false;
    labelOffset = Config::getCurrentLanguage() == Config::kJapanese ? 0.f : 1.f;
    pending = *Config::getInstance();
    built = pending;
    layOutRows();
    buildRows();
    updateSpeedLabel();
    return true;
}

void SettingsLayer::onEnter() {
    Layer::onEnter();
    // Ahead of the scene graph, so an open dialog does not take the key meant for a slot.
    keyListener = engine::EventListenerKeyboard::create();
    // assignKey is true only when a slot was waiting and took the key; any other key press travels
    // on to the listeners behind this one.
    keyListener->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) {
        if (assignKey(key)) event->stopPropagation();
    };
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        // The key just assigned does nothing else when it comes up.
        if (key != assignedKey) return;
        assignedKey = engine::KeyCode::None;
        event->stopPropagation();
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(keyListener.get(),
                                                                                           -1, this);
}

// The listener's lambdas hold `this`, so it is taken out when the page leaves the stage; onEnter
// makes a new one each time.
void SettingsLayer::onExit() {
    if (keyListener)
        engine::Director::getInstance().getEventDispatcher().removeEventListener(keyListener.get());
    keyListener = nullptr;
    Layer::onExit();
}

engine::RefPtr<engine::MenuItemSprite> SettingsLayer::createMenuFrame(const std::string& s, bool current,
                                                                      float w,
                                                                      engine::MenuItem::Callback callback,
                                                                      bool systemFont) {
    return makeFrame(s, current, w, std::move(callback), systemFont).item;
}

// Builds the two looks of a button, grey frame for normal and white for selected, each with its
// own label. The selected label is red in either case, while the normal one is red only for the
// current option. Only the normal label is returned, because that is the one `choose` recolours
// later. A label that cannot be made leaves its frame without text and, for the normal look, a
// null label in the result.
SettingsLayer::Frame SettingsLayer::makeFrame(const std::string& s, bool current, float w,
                                              engine::MenuItem::Callback callback, bool systemFont) {
    const engine::Size size(w, 56);
    auto normal = SelectFrameNode::create({128, 128, 128}, size, 4, 6);
    auto selected = SelectFrameNode::create({255, 255, 255}, size, 4, 6);
    const engine::Color4B colors[2] = {current ? kRed : kWhite, kRed};
    engine::Node* images[2] = {normal.get(), selected.get()};
    engine::Label* normalLabel = nullptr;
    for (int i = 0; i < 2; ++i) {
        auto label = makeLabel(s, 24, systemFont);
        if (!label || !images[i]) continue;
        label->setTextColor(colors[i]);
        label->enableShadow(kShadow, {2, -2});
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(w / 2, 28 + labelOffset);
        // Leaves 6 units free on each side: a button 100 wide gives its text at most 88.
        fitWidth(label.get(), w - 12);
        images[i]->addChild(label.get(), 0, 0);
        if (i == 0) normalLabel = label.get();
    }
    return {engine::MenuItemSprite::create(normal.get(), selected.get(), std::move(callback)), normalLabel};
}

// Fills `rowYs` with one height per title line, so a setting with two titles takes two entries and
// one without titles takes none. Lines are 80 apart, and the space above and below a setting adds
// up in `gaps` for everything after it. With a `labelOffset` of 1 and no gaps the first lines are
// at -49 and -129; a `spaceAbove` of 20 on the second setting puts its line at -149 instead.
void SettingsLayer::layOutRows() {
    rowYs.clear();
    float gaps = 0.f;
    for (const Setting& setting : settingsTable()) {
        if (setting.row.titles.empty()) continue;
        gaps += setting.row.spaceAbove;
        for (std::size_t line = 0; line < setting.row.titles.size(); ++line)
            rowYs.push_back(-80.f * float(rowYs.size()) - 50.f + labelOffset - gaps);
        gaps += setting.row.spaceBelow;
    }
}

// Returns the title's width, from which the row builders work out where their controls start: 40
// for the margin, the width, then 8 of space. A title 200 wide puts the first button at 248.
// Without a label the width counts as 0.
float SettingsLayer::addTitle(int row, const char* key) {
    auto label = makeLabel(localizedText(key), 28);
    if (!label) return 0.f;
    label->enableShadow(kShadow, {2, -2});
    label->setAnchorPoint({0.f, 0.5f});
    label->setPosition(40, rowY(row));
    addChild(label.get(), 1);
    return label->getContentSize().width;
}

void SettingsLayer::addNote(const char* key, float x, float y) {
    auto label = makeLabel(localizedText(key), 22);
    if (!label) return;
    label->setAnchorPoint({0.f, 0.5f});
    label->setPosition(x, y);
    addChild(label.get(), 1);
}

// Makes one button and records it twice: in `menuItems`, from which buildRows makes the menu, and
// in `rowControls`, in the order the row's controls are added. A button must therefore be added
// before buildRows creates the menu, or it would be in no menu. The result is empty if the item
// could not be made.
SettingsLayer::OptionButton SettingsLayer::addButton(int row, const char* key, float x, float y, float width,
                                                     engine::MenuItem::Callback callback, bool current,
                                                     bool systemFont) {
    // A drag of the page that ends on a button scrolled the page; it does not press the button.
    auto unlessDragged = [this, callback = std::move(callback)](engine::Ref* sender) {
        if (!isDragging()) callback(sender);
    };
    Frame frame = makeFrame(localizedText(key), current, width, unlessDragged, systemFont);
    if (!frame.item) return {};
    frame.item->setAnchorPoint({0.f, 0.5f});
    frame.item->setPosition(x, y);
    menuItems.push_back(frame.item);
    rowControls[row].push_back({frame.item.get(), nullptr, nullptr});
    return {frame.item.get(), frame.label};
}

// Option k stands at `x` + k × `step` and passes k to `press`. A `current` that matches no option
// leaves every button white.
std::vector<SettingsLayer::OptionButton> SettingsLayer::addChoices(int row, const SettingRow& setting,
                                                                   float x, int current,
                                                                   const std::function<void(int)>& press) {
    std::vector<OptionButton> buttons;
    for (int k = 0; k < int(setting.options.size()); ++k) {
        OptionButton button = addButton(
            row, setting.options[k], x + k * setting.step, rowY(row), setting.width,
            [press, k](engine::Ref*) { press(k); }, k == current);
        if (button.item) buttons.push_back(button);
    }
    return buttons;
}

// The page is made the box's delegate, so the end of an edit arrives in editBoxReturn, which tells
// the boxes apart by pointer. The caller has to keep the returned pointer somewhere editBoxReturn
// looks if the text needs checking.
engine::EditBox* SettingsLayer::addEditBox(int row, float x, float y, float width, int inputMode,
                                           const std::string& s) {
    auto box = engine::EditBox::create({width, 40});
    if (!box) return nullptr;
    box->setAnchorPoint({0.f, 0.5f});
    box->setPosition(x, y);
    box->setInputMode(inputMode);
    box->setReturnType(1);  // "done"
    box->setText(s);
    box->setDelegate(this);
    addChild(box.get(), 1);
    rowControls[row].push_back({nullptr, box.get(), nullptr});
    return box.get();
}

// Walks the table with two counters: `i` is the setting and `row` the title line, and they drift
// apart when a setting has no title or several. `row` must advance exactly as layOutRows counted,
// or controls land on the wrong lines. `titleAbove` carries the last title width to the next
// choice row; kinds that set no width leave it as it was.
void SettingsLayer::buildRows() {
    const std::vector<Setting>& table = settingsTable();
    rowControls.assign(rowYs.size(), {});
    choiceButtons.assign(table.size(), {});
    volumeRows.clear();
    int row = 0;
    float titleAbove = 0.f;
    for (std::size_t i = 0; i < table.size();) {
        const Setting& setting = table[i];
        std::size_t taken = 1;
        switch (setting.row.kind) {
            case RowKind::None:
            case RowKind::InRowAbove:
                break;
            case RowKind::Choices:
                titleAbove = buildChoiceRow(row, i, titleAbove);
                break;
            case RowKind::Language:
                titleAbove = buildLanguageRow(row, i);
                break;
            case RowKind::Speed:
                titleAbove = buildSpeedRow(row, i);
                break;
            case RowKind::Offset:
                titleAbove = buildOffsetRow(row, i);
                break;
            case RowKind::Folder:
                titleAbove = buildFolderRow(row, setting);
                break;
            case RowKind::Judge:
                titleAbove = buildJudgeRow(row, setting);
                break;
            case RowKind::Pads:
                titleAbove = buildPadRows(row, setting);
                break;
            case RowKind::Volume:
                while (i + taken < table.size() && table[i + taken].row.kind == RowKind::Volume) ++taken;
                buildVolumeRows(row, std::span(table).subspan(i, taken));
                break;
        }
        for (std::size_t k = i; k < i + taken; ++k) row += int(table[k].row.titles.size());
        i += taken;
    }

    std::vector<engine::MenuItem*> items;
    for (const auto& item : menuItems) items.push_back(item.get());
    if (auto menu = my::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        // Touches also go on to what lies beneath the menu, so a drag that begins on a button can
        // still scroll the page; the check in addButton then keeps that drag from pressing it.
        menu->setSwallowTouches(false);
        addChild(menu.get(), 1);
    }
    menuItems.clear();
    // The rows hang below y = 0, so the height is the depth of the last line plus 55: a last line
    // at -849 gives 904. At least one titled setting must exist, as `back` needs an entry.
    setContentSize({1080, 55 - rowYs.back()});
}

// One note sits on the line itself and two are spread 15 above and below it; any other number
// shows nothing.
void SettingsLayer::addNotes(const SettingRow& setting, float x, float y) {
    if (setting.notes.size() == 1) addNote(setting.notes[0], x, y);
    if (setting.notes.size() == 2) {
        addNote(setting.notes[0], x, y + 15);
        addNote(setting.notes[1], x, y - 15);
    }
}

// Returns the title's own width, not the widened `w`, so each row lines up with the title directly
// above it. In Japanese, an aligned title 150 wide under one of 200 gets its buttons at 248, but
// passes 150 on to the next row.
float SettingsLayer::buildChoiceRow(int row, std::size_t index, float titleAbove) {
    const Setting& setting = settingsTable()[index];
    const float titleWidth = addTitle(row, setting.row.titles[0]);
    float w = titleWidth;
    // Lined up with the row above, unless that would cover this title.
    if (setting.row.alignInJapanese && Config::getCurrentLanguage() == Config::kJapanese)
        w = std::max(w, titleAbove);
    choiceButtons[index] = addChoices(row, setting.row, 40 + w + 8, setting.optionOf(setting.get(pending)),
                                      [this, index](int k) { chooseOption(index, k); });
    addNotes(setting.row, 40 + w + 280, rowY(row));
    // On a line of its own below the choices.
    if (setting.row.calibration)
        addCalibrationButton(row, *setting.row.calibration, 40 + w + 8, rowY(row) - 65);
    return titleWidth;
}

void SettingsLayer::addCalibrationButton(int row, CalibrationMode mode, float x, float y) {
    addButton(row, mode == CalibrationMode::Sound ? "calibrate_sound" : "calibrate_picture", x, y, 260,
              [this, mode](engine::Ref*) { openCalibration(mode); });
}

float SettingsLayer::buildLanguageRow(int row, std::size_t index) {
    // The names of the languages need the system font's glyphs; the first, following the
    // desktop, is in the page's own language and font.
    const Setting& setting = settingsTable()[index];
    const float titleWidth = addTitle(row, setting.row.titles[0]);
    float x = 40 + titleWidth + 8;
    // Any value but the offered ones follows the desktop.
    const int current = std::max(setting.optionOf(setting.get(pending)), 0);
    for (int k = 0; k < int(setting.row.options.size()); ++k) {
        const float width = k == 0 ? 200 : setting.row.width;
        // The position of each button is summed up, not multiplied by a step, since the first is
        // 200 wide and the others have the row's width. The result is stored even when it is
        // empty, so position k in the list still means option k.
        choiceButtons[index].push_back(addButton(
            row, setting.row.options[k], x, rowY(row), width,
            [this, index, k](engine::Ref*) { chooseOption(index, k); }, k == current, k > 0));
        x += width + 10;
    }
    return titleWidth;
}

float SettingsLayer::buildSpeedRow(int row, std::size_t index) {
    // Each type's button is followed by its value label.
    const Setting& setting = settingsTable()[index];
    const float y = rowY(row);
    const float w = addTitle(row, setting.row.titles[0]);
    // The presses go to speedCallback and not to chooseOption, because a press here changes the
    // speed value along with the type.
    choiceButtons[index] = addChoices(row, setting.row, 40 + w + 8, setting.optionOf(pending.tk_speed_type),
                                      [this](int type) { speedCallback(nullptr, type); });
    for (int t = 0; t < 2; ++t) {
        // Created blank; updateSpeedLabel writes the text once both labels exist. A label that
        // could not be made stays null and is skipped there.
        if (auto value = makeLabel(" ", 24)) {
            value->setAnchorPoint({0.f, 0.5f});
            value->setPosition(40 + w + 8 + t * setting.row.step + 104, y);
            addChild(value.get(), 1);
            speedLabels[t] = value.get();
        }
    }
    addNote(setting.row.notes[0], 40 + w + 480, y);
    return w;
}

// The setting's field must be a plain float member of Config, since `std::get` throws for any
// other kind. `offsetRows` ties the box to its setting, so editBoxReturn can find the rules for a
// typed value. The reset button only puts 0.0 in the box and leaves `pending` as it is.
float SettingsLayer::buildOffsetRow(int row, std::size_t index) {
    const Setting& setting = settingsTable()[index];
    const float y = rowY(row);
    const float w = addTitle(row, setting.row.titles[0]);
    const float value = pending.*std::get<float Config::*>(setting.field);
    engine::EditBox* box =
        addEditBox(row, 40 + w + 8, y, 150, engine::EditBox::kInputModeDecimal, formatTrimmedDecimal(value));
    offsetRows.push_back({index, box});
    if (box && std::string_view(setting.key) == "tk_scoreoffset")
        box->setPlaceHolder(localizedText("offset_info"));
    addButton(row, setting.row.options[0], 40 + w + 184, y, 130, [this, box](engine::Ref*) {
        choose({}, 0);
        if (box) box->setText("0.0");
    });
    if (setting.row.calibration) addCalibrationButton(row, *setting.row.calibration, 40 + w + 330, y);
    return w;
}

// Null when no offset row has this key, and also when the row exists but its box could not be
// made.
engine::EditBox* SettingsLayer::getOffsetBox(std::string_view key) const {
    for (const OffsetRow& offset : offsetRows) {
        if (key == settingsTable()[offset.setting].key) return offset.box;
    }
    return nullptr;
}

void SettingsLayer::openCalibration(CalibrationMode mode) {
    choose({}, 0);
    // The screen saves into Config itself; the page takes what it saved, so leaving the page
    // keeps it.
    SceneRouter::openCalibration(mode, [this] {
        const std::vector<Setting>& table = settingsTable();
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (!table[i].row.calibration) continue;
            // Only the settings with a calibration are copied from Config, so choices made in
            // other rows and held in `pending` are not lost. The option colours are then set again
            // here rather than through `choose`, which would also play the sound.
            table[i].copy(*Config::getInstance(), pending);
            for (int k = 0; k < int(choiceButtons[i].size()); ++k) {
                if (choiceButtons[i][k].label)
                    choiceButtons[i][k].label->setTextColor(
                        k == table[i].optionOf(table[i].get(pending)) ? kRed : kWhite);
            }
        }
        for (const OffsetRow& offset : offsetRows) {
            if (offset.box)
                offset.box->setText(
                    formatTrimmedDecimal(pending.*std::get<float Config::*>(table[offset.setting].field)));
        }
    });
}

float SettingsLayer::buildFolderRow(int row, const Setting& setting) {
    // The two storage buttons are on a line of their own below.
    const float y = rowY(row);
    const float w = addTitle(row, setting.row.titles[0]);
    // The box starts at 48 + w and is 966 - w wide, so it ends at 1014 whatever the title's width.
    // The two buttons below do not depend on the title: they start at 280 and 660, each 360 wide,
    // with 20 between them.
    folderBox = addEditBox(row, 40 + w + 8, y, 1006 - 40 - w, engine::EditBox::kInputModeSingleLine,
                           pending.tk_searchpath);
    if (folderBox) folderBox->setMaxBytes(kMaxFolderBytes);
    for (int storage = 0; storage < 2; ++storage) {
        addButton(row, setting.row.options[storage], 280 + 380 * storage, y - 65, 360,
                  [this, storage](engine::Ref* sender) { resetPathCallback(sender, storage); });
    }
    return w;
}

float SettingsLayer::buildJudgeRow(int row, const Setting& setting) {
    // The windows are captioned above their boxes.
    const float y = rowY(row);
    const float w = addTitle(row, setting.row.titles[0]);
    // Box j belongs to window j of the setting, and the same index is used by resetJudgeCallback
    // and editBoxReturn, where the boxes beside j are its neighbouring windows.
    for (std::size_t j = 0; j < judgeBoxes.size(); ++j) {
        const float bx = 40 + w + 8 + 120 * j;
        judgeBoxes[j] = addEditBox(row, bx, y, 100, engine::EditBox::kInputModeDecimal,
                                   std::to_string(setting.get(pending, j)));
        if (auto caption = makeLabel(localizedText(setting.row.options[j]), 20)) {
            caption->setAnchorPoint({0.f, 0.5f});
            caption->setPosition(bx, y + 36);
            addChild(caption.get(), 1);
        }
    }
    addButton(row, "default", 40 + w + 379, y, 130,
              [this](engine::Ref* sender) { resetJudgeCallback(sender); });
    addNote(setting.row.notes[0], 40 + w + 530, y);
    return w;
}

// Slots are numbered across the lines, so with 4 buttons a line the third button of the second
// line is 1 × 4 + 2 = slot 6. That number indexes both `tk_gamePad` and `padLabels`, so titles
// times options must not exceed either. Korean gets wider buttons and spacing.
float SettingsLayer::buildPadRows(int firstRow, const Setting& setting) {
    // Every line's buttons start after the first line's title.
    const bool korean = Config::getCurrentLanguage() == Config::kKorean;
    const float width = korean ? 115 : 100;
    const float spacing = korean ? 195 : 180;
    const int perLine = int(setting.row.options.size());
    float titleWidth = 0.f;
    for (int line = 0; line < int(setting.row.titles.size()); ++line) {
        const int row = firstRow + line;
        const float y = rowY(row);
        const float w = addTitle(row, setting.row.titles[line]);
        if (line == 0) titleWidth = w;
        for (int k = 0; k < perLine; ++k) {
            const int slot = line * perLine + k;
            const float x = 40 + titleWidth + 8 + k * spacing;
            addButton(row, setting.row.options[k], x, y, width,
                      [this, slot](engine::Ref* sender) { gamePadCallback(sender, slot); });
            if (auto label = makeLabel(keyLabelText(pending.tk_gamePad[slot]), 24)) {
                label->setAnchorPoint({0.f, 0.5f});
                label->setPosition(x + 104 + (korean ? 20 : 0), y);
                // Leaves the key name 180 - 104 - 8 = 68 units, or 83 in Korean. assignKey repeats
                // these figures when it changes the text, so the two places must be changed
                // together.
                fitWidth(label.get(), spacing - 104 - 8);
                addChild(label.get(), 1);
                padLabels[slot] = label.get();
            }
        }
    }
    return titleWidth;
}

// Works in two passes: the titles come first, since the shared slider column starts after the
// widest of them.
void SettingsLayer::buildVolumeRows(int firstRow, std::span<const Setting> settings) {
    float widest = 0.f;
    for (std::size_t v = 0; v < settings.size(); ++v)
        widest = std::max(widest, addTitle(firstRow + int(v), settings[v].row.titles[0]));
    const float x = 40 + widest;
    for (std::size_t v = 0; v < settings.size(); ++v) {
        const Setting& setting = settings[v];
        const int row = firstRow + int(v);
        const float y = rowY(row);
        const int32_t value = setting.get(pending);
        // The setting's index is its distance from the start of the table, so `settings` has to be
        // a view into settingsTable() itself; for a copy the subtraction would be meaningless.
        VolumeRow volume{.setting = std::size_t(&setting - settingsTable().data())};
        auto slider = engine::Slider::create("sliderTrack.png", "sliderProgress.png", "sliderThumb.png");
        if (slider) {
            slider->setMinimumValue(float(setting.range.min));
            slider->setMaximumValue(float(setting.range.max));
            slider->setValue(float(value));
            slider->setAnchorPoint({0.f, 1.f});
            slider->setPosition(x + 16, y + 15);
            // Attached after the starting value is set, so building the row does not run
            // valueChanged.
            slider->setValueChangedCallback([this](engine::Slider* sender) { valueChanged(sender); });
            addChild(slider.get(), 1);
            rowControls[row].push_back({nullptr, nullptr, slider.get()});
            volume.slider = slider.get();
        }
        if (auto label = makeLabel(std::to_string(value), 24)) {
            label->setAnchorPoint({0.f, 0.5f});
            label->setPosition(x + 550, y);
            addChild(label.get(), 1);
            volume.label = label.get();
        }
        volumeRows.push_back(volume);
    }
}

std::string SettingsLayer::keyLabelText(int32_t code) const {
    return ": " + keyLabelName(code);
}

// Plays the theme's don sound, if it has one, and colours button `index` red and the rest white.
// Callers with nothing to recolour pass an empty list and get just the sound.
void SettingsLayer::choose(const std::vector<OptionButton>& buttons, int index) {
    if (const std::string& dong = ThemeReader::getInstance()->donSound; !dong.empty())
        engine::SimpleAudioEngine::getInstance().playEffect(dong);
    for (int k = 0; k < int(buttons.size()); ++k)
        if (buttons[k].label) buttons[k].label->setTextColor(k == index ? kRed : kWhite);
}

// An option outside the setting's values is dropped before any sound or colour change. Option k
// takes `values[k]`, so a row's options and values must be in the same order. The value goes to
// `pending`, not to Config.
void SettingsLayer::chooseOption(std::size_t index, int option) {
    const Setting& setting = settingsTable()[index];
    if (option < 0 || option >= int(setting.row.values.size())) return;
    choose(choiceButtons[index], option);
    setting.set(pending, setting.row.values[option]);
}

// From here down to languageCallback, each callback finds its setting by key and leaves the range
// check, the colours and the change to chooseOption. A key renamed in the table has to be renamed
// here too.
void SettingsLayer::soundEngineCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_sound_engine"), index);
}

void SettingsLayer::taikoSizeCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_taikosize"), index);
}

void SettingsLayer::opacityCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_taikoopacity"), index);
}

void SettingsLayer::taikoSoundCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_taiko_sound"), index);
}

void SettingsLayer::autoPlayCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_auto_play"), index);
}

void SettingsLayer::particleCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_particle"), index);
}

void SettingsLayer::dancerCacheCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_dancer_cache"), index);
}

void SettingsLayer::autoResizeCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_auto_resize"), index);
}

void SettingsLayer::turnCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_turn"), index);
}

void SettingsLayer::doronCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_doron"), index);
}

void SettingsLayer::shuffleCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_shuffle"), index);
}

void SettingsLayer::menuKeepCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_menu_keep"), index);
}

void SettingsLayer::songOrderCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_song_order"), index);
}

void SettingsLayer::scrollMinusCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_scroll_minus"), index);
}

void SettingsLayer::systemFontCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_system_font"), index);
}

void SettingsLayer::languageCallback(engine::Ref*, int index) {
    chooseOption(settingIndex("tk_text_language"), index);
}

void SettingsLayer::speedCallback(engine::Ref*, int type) {
    choose(choiceButtons[settingIndex("tk_speed_type")], type);
    // Must run before the type is changed: nextSpeedValue is given the old type and value together
    // with the type pressed.
    pending.tk_speed_value = nextSpeedValue(pending.tk_speed_type, pending.tk_speed_value, type);
    pending.tk_speed_type = type;
    updateSpeedLabel();
}

// Shows the value beside the type in use and blanks the other label, type 0 being the multiplier
// and type 1 the constant speed.
void SettingsLayer::updateSpeedLabel() {
    auto [multiplier, constant] = speedLabels;
    if (multiplier)
        multiplier->setString(pending.tk_speed_type == 0 ? speedValueText(0, pending.tk_speed_value) : " ");
    if (constant)
        constant->setString(pending.tk_speed_type == 1 ? speedValueText(1, pending.tk_speed_value) : " ");
}

void SettingsLayer::gamePadCallback(engine::Ref*, int slot) {
    // The dialog comes first because showDialog closes an earlier one, which resets `waitingPad`
    // to -1; set before the call, the slot would be lost.
    showDialog("assign_button");
    waitingPad = slot;
}

// Gives the key to the waiting slot and returns true, or returns false and changes nothing when no
// slot is waiting or the key is None. Closing the dialog clears `waitingPad`, so it comes after
// the last use of the slot. `assignedKey` stays set until the key is released.
bool SettingsLayer::assignKey(engine::KeyCode key) {
    if (waitingPad < 0 || key == engine::KeyCode::None) return false;
    pending.tk_gamePad[waitingPad] = int32_t(key);
    if (engine::Label* label = padLabels[waitingPad]) {
        // Undoes the squeeze applied for the previous key name, so that the new text is fitted
        // from full width.
        label->setScaleX(1.f);
        label->setString(keyLabelText(int32_t(key)));
        const bool korean = Config::getCurrentLanguage() == Config::kKorean;
        fitWidth(label, (korean ? 195 : 180) - 104 - 8);
    }
    assignedKey = key;
    closeDialogCallback(nullptr);
    return true;
}

void SettingsLayer::resetOffsetCallback(engine::Ref*) {
    choose({}, 0);
    if (engine::EditBox* box = getOffsetBox()) box->setText("0.0");
}

// Unlike an option press, this changes Config itself at once. `pending` and the boxes then take
// the new windows from it, as they would otherwise go on holding the old ones.
void SettingsLayer::resetJudgeCallback(engine::Ref*) {
    choose({}, 0);
    Config* config = Config::getInstance();
    config->resetJudge();
    for (std::size_t j = 0; j < judgeBoxes.size(); ++j) {
        pending.tk_judge[j] = config->tk_judge[j];
        if (judgeBoxes[j]) judgeBoxes[j]->setText(std::to_string(pending.tk_judge[j]));
    }
}

// Puts the chosen storage's TJA folder in the folder box, creating it if it is not there. Without
// a storage path a dialog says so and the box keeps its text. The `std::error_code` overloads keep
// a file system failure from throwing, and the path is entered even if the folder could not be
// made. A folder that already exists keeps its permissions.
void SettingsLayer::resetPathCallback(engine::Ref*, int storage) {
    choose({}, 0);
    std::string path = storage == 0 ? Platform::getInternalStorage() : Platform::getExternalStorage();
    if (path.empty()) {
        showDialog(storage == 0 ? "notfound_inner_storage" : "notfound_sd_card");
        return;
    }
    path += "/TJA";
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        std::filesystem::create_directory(path, ignored);
        std::filesystem::permissions(path, std::filesystem::perms::all, ignored);
    }
    if (folderBox) folderBox->setText(path);
}

void SettingsLayer::showDialog(const char* key) {
    // Attached to the screen and not to this page, so the dialog does not scroll with the rows. If
    // either the dialog or the screen is missing, an earlier dialog is left as it was.
    engine::Node* target = screen();
    auto shown =
        Dialog::create(localizedText(key), [this](engine::Ref* sender) { closeDialogCallback(sender); }, {});
    if (!shown || !target) return;
    // A second request replaces the dialog still shown.
    closeDialogCallback(nullptr);
    shown->fadeIn(0.3f);
    target->addChild(shown.get(), 100, kDialogTag);
    dialog = shown;
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent("SCROLL_STOP_NOTIFICATION",
                                                                             this);
}

// Also ends any wait for a key, so dismissing the assignment dialog leaves the slot with its old
// key. It may be called with no dialog open.
void SettingsLayer::closeDialogCallback(engine::Ref*) {
    if (dialog) dialog->fadeOut(0.3f);
    dialog = nullptr;
    waitingPad = -1;
}

// Measures the straight line from where the touch began, so 30 across and 40 down count as 50.
// Exactly `kDragDistance` is still a press. Outside a ScrollLayer, or with no finger down, nothing
// counts as a drag.
bool SettingsLayer::isDragging() const {
    auto* scroll = dynamic_cast<my::ScrollLayer*>(getParent());
    if (!scroll || !scroll->fingerDown) return false;
    const engine::Vec2 moved = scroll->touchPoint - scroll->touchBeganPoint;
    return std::hypot(moved.x, moved.y) > kDragDistance;
}

// The page's parent is the scroller, as isDragging expects, and the parent of that is the screen;
// null while the page has no parent.
engine::Node* SettingsLayer::screen() const {
    return getParent() ? getParent()->getParent() : nullptr;
}

void SettingsLayer::valueChanged(engine::Slider* slider) {
    // The fraction is cut off, so 56.9 is stored and shown as 56.
    const int32_t value = int32_t(slider->getValue());
    for (const VolumeRow& volume : volumeRows) {
        if (volume.slider != slider) continue;
        settingsTable()[volume.setting].set(pending, value);
        if (volume.label) volume.label->setString(std::to_string(value));
    }
}

// Tidies the text of the box just edited and writes it back; `pending` is not touched. Offset
// boxes are tried first, then the judgement boxes, and a box that is neither, such as the
// folder's, keeps its text as typed.
void SettingsLayer::editBoxReturn(engine::EditBox* box) {
    for (const OffsetRow& offset : offsetRows) {
        if (box != offset.box) continue;
        box->setText(formatTrimmedDecimal(offsetBoxValue(settingsTable()[offset.setting], box->getText())));
        return;
    }
    // Great within good within bad: a window typed past a neighbour stops at it.
    const IntRange range = findSetting("tk_judge").range;
    for (std::size_t j = 0; j < judgeBoxes.size(); ++j) {
        if (box != judgeBoxes[j]) continue;
        // Reads the neighbour's limit from its box, so values typed but not yet saved count. With
        // 30, 80 and 110 in the boxes, 130 typed in the middle one is held between 30 and 110 and
        // becomes 110. The first and last windows use the setting's own range on their open side,
        // as does a neighbour whose box is missing.
        auto neighbour = [&](std::size_t at, int32_t otherwise) {
            return at < judgeBoxes.size() && judgeBoxes[at] ? parseInteger(judgeBoxes[at]->getText())
                                                            : otherwise;
        };
        const int32_t low = j == 0 ? range.min : neighbour(j - 1, range.min);
        const int32_t high = neighbour(j + 1, range.max);
        box->setText(std::to_string(limitJudgeBetween(parseInteger(box->getText()), low, high)));
    }
}
