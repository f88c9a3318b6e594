#include "settings/SettingsLayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/LocalizedString.h"
#include "app/Platform.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/SimpleAudioEngine.h"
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

const char* text(const char* key) {
    return LocalizedString::getInstance()->getValueForKey(key);
}

engine::RefPtr<engine::Label> makeLabel(const std::string& s, float size, bool systemFont = false) {
    auto label = systemFont ? engine::Label::createWithSystemFont(s, "Arial Bold", size)
                            : Config::createLabel(s, size, false);
    if (label) label->setTextColor(kWhite);
    return label;
}

void setLabelColor(engine::Node* image, const engine::Color4B& color) {
    if (!image) return;
    if (auto* label = dynamic_cast<engine::Label*>(image->getChildByTag(0))) label->setTextColor(color);
}

}  // namespace

engine::Node* SettingsLayer::Control::node() const {
    if (button) return button;
    if (box) return box;
    return slider;
}

engine::RefPtr<SettingsLayer> SettingsLayer::create() {
    engine::RefPtr<SettingsLayer> layer(new SettingsLayer());
    return layer->init() ? layer : nullptr;
}

bool SettingsLayer::init() {
    if (!Layer::init()) return false;
    const Config* config = Config::getInstance();
    labelOffset = Config::getCurrentLanguage() == Config::kJapanese ? 0.f : 1.f;
    pending.soundEngine = config->tk_sound_engine;
    pending.taikoSize = config->tk_taikosize;
    pending.taikoOpacity = config->tk_taikoopacity;
    pending.taikoSound = config->tk_taiko_sound;
    pending.autoPlay = config->tk_auto_play;
    pending.particle = config->tk_particle;
    pending.dancerCache = config->tk_dancer_cache;
    pending.autoResize = config->tk_auto_resize;
    std::copy(std::begin(config->tk_judge), std::end(config->tk_judge), pending.judge.begin());
    std::copy(std::begin(config->tk_gamePad), std::end(config->tk_gamePad), pending.gamePad.begin());
    pending.speedType = config->tk_speed_type;
    pending.speedValue = config->tk_speed_value;
    pending.turn = config->tk_turn;
    pending.doron = config->tk_doron;
    pending.shuffle = config->tk_shuffle;
    pending.menuKeep = config->tk_menu_keep;
    pending.songOrder = config->tk_song_order;
    pending.scrollMinus = config->tk_scroll_minus;
    pending.systemFont = config->tk_system_font;
    pending.seVolume = config->tk_se_volume;
    pending.comboVolume = config->tk_combo_volume;
    pending.musicVolume = config->tk_music_volume;
    pending.textLanguage = config->tk_text_language;
    builtAutoResize = pending.autoResize;
    builtSongOrder = pending.songOrder;
    builtSystemFont = pending.systemFont;
    builtLanguage = Config::getCurrentLanguage();
    buildRows();
    updateSpeedLabel();
    return true;
}

void SettingsLayer::onEnter() {
    Layer::onEnter();
    // Ahead of the scene graph, so an open dialog does not take the key meant for a slot.
    keyListener = engine::EventListenerKeyboard::create();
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
    const engine::Size size(w, 56);
    auto normal = SelectFrameNode::create({128, 128, 128}, size, 4, 6);
    auto selected = SelectFrameNode::create({255, 255, 255}, size, 4, 6);
    const engine::Color4B colors[2] = {current ? kRed : kWhite, kRed};
    engine::Node* images[2] = {normal.get(), selected.get()};
    for (int i = 0; i < 2; ++i) {
        auto label = makeLabel(s, 24, systemFont);
        if (!label || !images[i]) continue;
        label->setTextColor(colors[i]);
        label->enableShadow(kShadow, {2, -2});
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(w / 2, 28 + labelOffset);
        fitWidth(label.get(), w - 12);
        images[i]->addChild(label.get(), 0, 0);
    }
    return engine::MenuItemSprite::create(normal.get(), selected.get(), std::move(callback));
}

float SettingsLayer::rowY(int row) const {
    float y = -80.f * row - 50.f + labelOffset;
    if (row >= 3) y -= 60.f;
    if (row >= 10) y -= 10.f;
    return y;
}

float SettingsLayer::addTitle(int row, const char* key) {
    auto label = makeLabel(text(key), 28);
    if (!label) return 0.f;
    label->enableShadow(kShadow, {2, -2});
    label->setAnchorPoint({0.f, 0.5f});
    label->setPosition(40, rowY(row));
    addChild(label.get(), 1);
    return label->getContentSize().width;
}

void SettingsLayer::addNote(const char* key, float x, float y) {
    auto label = makeLabel(text(key), 22);
    if (!label) return;
    label->setAnchorPoint({0.f, 0.5f});
    label->setPosition(x, y);
    addChild(label.get(), 1);
}

engine::MenuItemSprite* SettingsLayer::addButton(int row, const char* key, float x, float y, float width,
                                                 engine::MenuItem::Callback callback, bool current,
                                                 bool systemFont) {
    // A drag of the page that ends on a button scrolled the page; it does not press the button.
    auto unlessDragged = [this, callback = std::move(callback)](engine::Ref* sender) {
        if (!isDragging()) callback(sender);
    };
    auto item = createMenuFrame(text(key), current, width, unlessDragged, systemFont);
    if (!item) return nullptr;
    item->setAnchorPoint({0.f, 0.5f});
    item->setPosition(x, y);
    menuItems.push_back(item);
    rowControls[row].push_back({item.get(), nullptr, nullptr});
    return item.get();
}

std::vector<engine::MenuItemSprite*> SettingsLayer::addChoices(int row, float x, float y,
                                                               const std::vector<const char*>& keys,
                                                               int current, float width, float step,
                                                               ChoiceHandler handler) {
    std::vector<engine::MenuItemSprite*> buttons;
    for (int k = 0; k < int(keys.size()); ++k) {
        auto* item = addButton(
            row, keys[k], x + k * step, y, width,
            [this, handler, k](engine::Ref* sender) { (this->*handler)(sender, k); }, k == current);
        if (item) buttons.push_back(item);
    }
    return buttons;
}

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

void SettingsLayer::buildRows() {
    rowControls.assign(kRowCount, {});
    const Config* config = Config::getInstance();
    const bool japanese = Config::getCurrentLanguage() == Config::kJapanese;
    float y = 0.f;
    float x = 0.f;
    float w = 0.f;
    auto onOff = [](bool value) { return value ? 0 : 1; };

    // 0: timing offset.
    y = rowY(0);
    w = addTitle(0, "note_offset");
    x = 40 + w + 8;
    offsetBox = addEditBox(0, x, y, 150, engine::EditBox::kInputModeDecimal,
                           formatTrimmedDecimal(config->tk_scoreoffset));
    if (offsetBox) offsetBox->setPlaceHolder(text("offset_info"));
    addButton(0, "reset", 40 + w + 184, y, 130, [this](engine::Ref* sender) { resetOffsetCallback(sender); });

    y = rowY(1);
    w = addTitle(1, "sound_engine");
    soundEngineButtons = addChoices(1, 40 + w + 8, y, {"media_player", "open_sl"}, pending.soundEngine, 240,
                                    260, &SettingsLayer::soundEngineCallback);

    // 2: chart folder, with the two storage buttons on a line of their own below.
    y = rowY(2);
    w = addTitle(2, "read_folder");
    folderBox = addEditBox(2, 40 + w + 8, y, 1006 - 40 - w, engine::EditBox::kInputModeSingleLine,
                           config->tk_searchpath);
    addButton(2, "inner_storage", 280, y - 65, 360,
              [this](engine::Ref* sender) { resetPathCallback(sender, 0); });
    addButton(2, "sd_card", 660, y - 65, 360, [this](engine::Ref* sender) { resetPathCallback(sender, 1); });

    y = rowY(3);
    w = addTitle(3, "taiko_size");
    taikoSizeButtons = addChoices(3, 40 + w + 8, y, {"small", "medium", "large", "largelarge"},
                                  pending.taikoSize, 100, 120, &SettingsLayer::taikoSizeCallback);

    y = rowY(4);
    w = addTitle(4, "taiko_opacity");
    opacityButtons =
        addChoices(4, 40 + w + 8, y, {"percent_0", "percent_50", "percent_100"},
                   opacityIndex(pending.taikoOpacity), 100, 120, &SettingsLayer::opacityCallback);

    y = rowY(5);
    w = addTitle(5, "taiko_se");
    taikoSoundButtons = addChoices(5, 40 + w + 8, y, {"on", "off"}, onOff(pending.taikoSound), 100, 120,
                                   &SettingsLayer::taikoSoundCallback);

    y = rowY(6);
    w = addTitle(6, "auto_play");
    autoPlayButtons = addChoices(6, 40 + w + 8, y, {"on", "off"}, onOff(pending.autoPlay), 100, 120,
                                 &SettingsLayer::autoPlayCallback);

    y = rowY(7);
    const float particleWidth = addTitle(7, "particle");
    particleButtons = addChoices(7, 40 + particleWidth + 8, y, {"nothing", "few", "normal"}, pending.particle,
                                 100, 120, &SettingsLayer::particleCallback);

    y = rowY(8);
    w = addTitle(8, "dancer_cache");
    // In Japanese the buttons line up with the row above, unless that would cover this title.
    if (japanese) w = std::max(w, particleWidth);
    dancerCacheButtons = addChoices(8, 40 + w + 8, y, {"on", "off"}, onOff(pending.dancerCache), 100, 120,
                                    &SettingsLayer::dancerCacheCallback);
    addNote("dancer_info1", 40 + w + 280, y + 15);
    addNote("dancer_info2", 40 + w + 280, y - 15);

    y = rowY(9);
    w = addTitle(9, "auto_resize");
    autoResizeButtons = addChoices(9, 40 + w + 8, y, {"on", "off"}, onOff(pending.autoResize), 100, 120,
                                   &SettingsLayer::autoResizeCallback);
    addNote("auto_resize_info", 40 + w + 280, y);

    // 10: the three judgement windows, captioned.
    y = rowY(10);
    w = addTitle(10, "judge");
    const char* captions[3] = {"great", "good", "bad"};
    for (int j = 0; j < 3; ++j) {
        const float bx = 40 + w + 8 + 120 * j;
        judgeBoxes[j] =
            addEditBox(10, bx, y, 100, engine::EditBox::kInputModeDecimal, std::to_string(pending.judge[j]));
        if (auto caption = makeLabel(text(captions[j]), 20)) {
            caption->setAnchorPoint({0.f, 0.5f});
            caption->setPosition(bx, y + 36);
            addChild(caption.get(), 1);
        }
    }
    addButton(10, "default", 40 + w + 379, y, 130,
              [this](engine::Ref* sender) { resetJudgeCallback(sender); });
    addNote("max2000ms", 40 + w + 530, y);

    const float padWidth = addTitle(11, "game_pad");
    buildPadRow(11, 0, padWidth);
    addTitle(12, "game_pad2");
    buildPadRow(12, 4, padWidth);

    // 13: speed type buttons, each followed by its value label.
    y = rowY(13);
    w = addTitle(13, "speed");
    speedButtons = addChoices(13, 40 + w + 8, y, {"x_speed", "reg_speed"}, pending.speedType, 100, 240,
                              &SettingsLayer::speedCallback);
    for (int t = 0; t < 2; ++t) {
        if (auto value = makeLabel(" ", 24)) {
            value->setAnchorPoint({0.f, 0.5f});
            value->setPosition(40 + w + 8 + t * 240 + 104, y);
            addChild(value.get(), 1, kSpeedLabelTags[t]);
        }
    }
    addNote("push_speed", 40 + w + 480, y);

    y = rowY(14);
    w = addTitle(14, "turn");
    turnButtons = addChoices(14, 40 + w + 8, y, {"on", "off"}, onOff(pending.turn), 100, 120,
                             &SettingsLayer::turnCallback);

    y = rowY(15);
    w = addTitle(15, "doron");
    doronButtons = addChoices(15, 40 + w + 8, y, {"off", "doron_e", "stealth"}, pending.doron, 130, 150,
                              &SettingsLayer::doronCallback);

    y = rowY(16);
    w = addTitle(16, "shuffle");
    shuffleButtons = addChoices(16, 40 + w + 8, y, {"off", "50percent", "100percent"}, pending.shuffle, 100,
                                120, &SettingsLayer::shuffleCallback);

    y = rowY(17);
    w = addTitle(17, "song_select");
    menuKeepButtons = addChoices(17, 40 + w + 8, y, {"every_close", "keep_select"}, pending.menuKeep ? 1 : 0,
                                 150, 170, &SettingsLayer::menuKeepCallback);

    y = rowY(18);
    w = addTitle(18, "song_order");
    songOrderButtons = addChoices(18, 40 + w + 8, y, {"readdir_order", "filename_order", "songname_order"},
                                  pending.songOrder, 180, 200, &SettingsLayer::songOrderCallback);

    // The three sliders line up after the widest of their titles, so none covers its title.
    const float volumeX =
        40 + std::max({addTitle(19, "se_volume"), addTitle(20, "combo_volume"), addTitle(21, "bgm_volume")});
    buildVolumeRow(19, 0, volumeX, pending.seVolume);
    buildVolumeRow(20, 1, volumeX, pending.comboVolume);
    buildVolumeRow(21, 2, volumeX, pending.musicVolume);

    y = rowY(22);
    w = addTitle(22, "scroll_minus");
    scrollMinusButtons = addChoices(22, 40 + w + 8, y, {"on", "off"}, onOff(pending.scrollMinus), 100, 120,
                                    &SettingsLayer::scrollMinusCallback);
    addNote("scroll_info1", 40 + w + 280, y + 15);
    addNote("scroll_info2", 40 + w + 280, y - 15);

    y = rowY(23);
    w = addTitle(23, "system_font");
    systemFontButtons = addChoices(23, 40 + w + 8, y, {"on", "off"}, onOff(pending.systemFont), 100, 120,
                                   &SettingsLayer::systemFontCallback);

    // 24: the language of the texts; the names of the languages need the system font's glyphs.
    y = rowY(kLanguageRow);
    x = 40 + addTitle(kLanguageRow, "language") + 8;
    const char* languageKeys[5] = {"language_system", "language_ja", "language_en", "language_zh",
                                   "language_ko"};
    const int currentLanguage = languageIndex(pending.textLanguage);
    for (int k = 0; k < 5; ++k) {
        const float width = k == 0 ? 200 : 130;
        languageButtons.push_back(addButton(
            kLanguageRow, languageKeys[k], x, y, width,
            [this, k](engine::Ref* sender) { languageCallback(sender, k); }, k == currentLanguage, k > 0));
        x += width + 10;
    }

    std::vector<engine::MenuItem*> items;
    for (const auto& item : menuItems) items.push_back(item.get());
    if (auto menu = my::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        menu->setSwallowTouches(false);
        addChild(menu.get(), 1);
    }
    menuItems.clear();
    setContentSize({1080, 55 - rowY(kRowCount - 1)});
}

void SettingsLayer::buildPadRow(int row, int firstSlot, float titleWidth) {
    const float y = rowY(row);
    const bool korean = Config::getCurrentLanguage() == Config::kKorean;
    const float width = korean ? 115 : 100;
    const float spacing = korean ? 195 : 180;
    const char* keys[4] = {"don_left", "don_right", "katsu_left", "katsu_right"};
    for (int k = 0; k < 4; ++k) {
        const int slot = firstSlot + k;
        const float x = 40 + titleWidth + 8 + k * spacing;
        padButtons[slot] = addButton(row, keys[k], x, y, width,
                                     [this, slot](engine::Ref* sender) { gamePadCallback(sender, slot); });
        if (auto label = makeLabel(keyLabelText(pending.gamePad[slot]), 24)) {
            label->setAnchorPoint({0.f, 0.5f});
            label->setPosition(x + 104 + (korean ? 20 : 0), y);
            fitWidth(label.get(), spacing - 104 - 8);
            addChild(label.get(), 1, kPadLabelTag + slot);
        }
    }
}

void SettingsLayer::buildVolumeRow(int row, int index, float x, int32_t value) {
    const float y = rowY(row);
    auto slider = engine::Slider::create("sliderTrack.png", "sliderProgress.png", "sliderThumb.png");
    if (slider) {
        slider->setMinimumValue(0);
        slider->setMaximumValue(100);
        slider->setValue(float(value));
        slider->setAnchorPoint({0.f, 1.f});
        slider->setPosition(x + 16, y + 15);
        slider->setValueChangedCallback([this](engine::Slider* sender) { valueChanged(sender); });
        addChild(slider.get(), 1, index + 1);
        rowControls[row].push_back({nullptr, nullptr, slider.get()});
    }
    if (auto label = makeLabel(std::to_string(value), 24)) {
        label->setAnchorPoint({0.f, 0.5f});
        label->setPosition(x + 550, y);
        addChild(label.get(), 1, kVolumeLabelTag + index);
    }
}

std::string SettingsLayer::keyLabelText(int32_t code) const {
    return ": " + keyLabelName(code);
}

void SettingsLayer::choose(const std::vector<engine::MenuItemSprite*>& buttons, int index) {
    if (const std::string& dong = ThemeReader::getInstance()->donSound; !dong.empty())
        engine::SimpleAudioEngine::getInstance().playEffect(dong);
    for (int k = 0; k < int(buttons.size()); ++k)
        setLabelColor(buttons[k]->getNormalImage(), k == index ? kRed : kWhite);
}

void SettingsLayer::soundEngineCallback(engine::Ref*, int index) {
    choose(soundEngineButtons, index);
    pending.soundEngine = index;
}

void SettingsLayer::taikoSizeCallback(engine::Ref*, int index) {
    choose(taikoSizeButtons, index);
    pending.taikoSize = index;
}

void SettingsLayer::opacityCallback(engine::Ref*, int index) {
    choose(opacityButtons, index);
    pending.taikoOpacity = opacityValue(index);
}

void SettingsLayer::taikoSoundCallback(engine::Ref*, int index) {
    choose(taikoSoundButtons, index);
    pending.taikoSound = index == 0;
}

void SettingsLayer::autoPlayCallback(engine::Ref*, int index) {
    choose(autoPlayButtons, index);
    pending.autoPlay = index == 0;
}

void SettingsLayer::particleCallback(engine::Ref*, int index) {
    choose(particleButtons, index);
    pending.particle = index;
}

void SettingsLayer::dancerCacheCallback(engine::Ref*, int index) {
    choose(dancerCacheButtons, index);
    pending.dancerCache = index == 0;
}

void SettingsLayer::autoResizeCallback(engine::Ref*, int index) {
    choose(autoResizeButtons, index);
    pending.autoResize = index == 0;
}

void SettingsLayer::turnCallback(engine::Ref*, int index) {
    choose(turnButtons, index);
    pending.turn = index == 0;
}

void SettingsLayer::doronCallback(engine::Ref*, int index) {
    choose(doronButtons, index);
    pending.doron = index;
}

void SettingsLayer::shuffleCallback(engine::Ref*, int index) {
    choose(shuffleButtons, index);
    pending.shuffle = index;
}

void SettingsLayer::menuKeepCallback(engine::Ref*, int index) {
    choose(menuKeepButtons, index);
    pending.menuKeep = index != 0;
}

void SettingsLayer::songOrderCallback(engine::Ref*, int index) {
    choose(songOrderButtons, index);
    pending.songOrder = index;
}

void SettingsLayer::scrollMinusCallback(engine::Ref*, int index) {
    choose(scrollMinusButtons, index);
    pending.scrollMinus = index == 0;
}

void SettingsLayer::systemFontCallback(engine::Ref*, int index) {
    choose(systemFontButtons, index);
    pending.systemFont = index == 0;
}

void SettingsLayer::languageCallback(engine::Ref*, int index) {
    choose(languageButtons, index);
    pending.textLanguage = languageChoice(index);
}

void SettingsLayer::speedCallback(engine::Ref*, int type) {
    choose(speedButtons, type);
    pending.speedValue = nextSpeedValue(pending.speedType, pending.speedValue, type);
    pending.speedType = type;
    updateSpeedLabel();
}

void SettingsLayer::updateSpeedLabel() {
    auto* multiplier = dynamic_cast<engine::Label*>(getChildByTag(kSpeedLabelTags[0]));
    auto* constant = dynamic_cast<engine::Label*>(getChildByTag(kSpeedLabelTags[1]));
    if (multiplier)
        multiplier->setString(pending.speedType == 0 ? speedValueText(0, pending.speedValue) : " ");
    if (constant) constant->setString(pending.speedType == 1 ? speedValueText(1, pending.speedValue) : " ");
}

void SettingsLayer::gamePadCallback(engine::Ref*, int slot) {
    showDialog("assign_button");
    waitingPad = slot;
}

bool SettingsLayer::assignKey(engine::KeyCode key) {
    if (waitingPad < 0 || key == engine::KeyCode::None) return false;
    pending.gamePad[waitingPad] = int32_t(key);
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kPadLabelTag + waitingPad))) {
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
    if (offsetBox) offsetBox->setText("0.0");
}

void SettingsLayer::resetJudgeCallback(engine::Ref*) {
    choose({}, 0);
    Config* config = Config::getInstance();
    config->resetJudge();
    for (int j = 0; j < 3; ++j) {
        pending.judge[j] = config->tk_judge[j];
        if (judgeBoxes[j]) judgeBoxes[j]->setText(std::to_string(pending.judge[j]));
    }
}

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
    engine::Node* target = screen();
    auto dialog = Dialog::create(text(key), [this](engine::Ref* sender) { closeDialogCallback(sender); }, {});
    if (!dialog || !target) return;
    // A second request replaces the dialog still shown.
    closeDialogCallback(nullptr);
    dialog->fadeIn(0.3f);
    target->addChild(dialog.get(), 100, kDialogTag);
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent("SCROLL_STOP_NOTIFICATION",
                                                                             this);
}

void SettingsLayer::closeDialogCallback(engine::Ref*) {
    if (engine::Node* target = screen()) {
        if (auto* dialog = dynamic_cast<Dialog*>(target->getChildByTag(kDialogTag))) dialog->fadeOut(0.3f);
    }
    waitingPad = -1;
}

bool SettingsLayer::isDragging() const {
    auto* scroll = dynamic_cast<my::ScrollLayer*>(getParent());
    if (!scroll || !scroll->fingerDown) return false;
    const engine::Vec2 moved = scroll->touchPoint - scroll->touchBeganPoint;
    return std::hypot(moved.x, moved.y) > kDragDistance;
}

engine::Node* SettingsLayer::screen() const {
    return getParent() ? getParent()->getParent() : nullptr;
}

void SettingsLayer::valueChanged(engine::Slider* slider) {
    const int32_t value = int32_t(slider->getValue());
    int index = 0;
    switch (slider->getTag()) {
        case 1:
            pending.seVolume = value;
            break;
        case 2:
            pending.comboVolume = value;
            index = 1;
            break;
        default:
            pending.musicVolume = value;
            index = 2;
            break;
    }
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kVolumeLabelTag + index)))
        label->setString(std::to_string(value));
}

void SettingsLayer::editBoxReturn(engine::EditBox* box) {
    if (box == offsetBox) {
        box->setText(formatTrimmedDecimal(parseDecimal(box->getText())));
        return;
    }
    for (engine::EditBox* judge : judgeBoxes) {
        if (box == judge) box->setText(std::to_string(limitJudge(parseInteger(box->getText()))));
    }
}
