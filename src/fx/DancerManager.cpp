/*
 * Keeps the dancers and the crowd in line with what the play screen asks for. The setters only
 * store the wanted state; update compares it with the shown state and creates, removes or animates
 * children when they differ. A dancer's tag is also its number in the theme. With caching turned
 * on, init loads the dancer textures ahead and holds them until releaseCache, which the destructor
 * calls.
 */
#include "fx/DancerManager.h"

#include <string>

#include "app/GameData.h"
#include "app/Platform.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "fx/Dancer.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

using engine::RefPtr;

namespace {

constexpr ThemePart kDancerParts[5] = {ThemePart::DANCER_1, ThemePart::DANCER_2, ThemePart::DANCER_3,
                                       ThemePart::DANCER_4, ThemePart::DANCER_5};

}  // namespace

RefPtr<DancerManager> DancerManager::create() {
    RefPtr<DancerManager> manager(new DancerManager());
    return manager->init() ? manager : nullptr;
}

DancerManager::~DancerManager() {
    releaseCache();
}

bool DancerManager::init() {
    if (!Node::init()) return false;
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    const engine::Size window = engine::Director::getInstance().getWinSize();
    createDancer(0);

    const ImageParts& crowd = theme.part(ThemePart::MOB);
    if (!crowd.file.empty()) mob = engine::Sprite::create(crowd.file);
    if (mob) {
        // Home lies one jump height below the window's bottom edge, and the anchor is the
        // picture's foot. At the top of a jump the foot just reaches y 0, so no gap opens beneath
        // the crowd.
        mobHome = {window.width / 2.f, -theme.mobJumpHeight * scale.height};
        mob->setPosition(mobHome);
        mob->setVisible(false);
        mob->setScale(scale.width, scale.height);
        mob->setAnchorPoint({0.5f, 0.f});
        addChild(mob, 1, kMobTag);
    }

    if (Config::getInstance()->tk_dancer_cache) {
        // The paths are joined just as Dancer joins them, so that its later requests name the same
        // textures.
        for (const DancerAnimation& dancer : theme.dancers)
            for (const DancerFrame& frame : dancer.moves[0].frames)
                if (auto texture =
                        engine::TextureCache::getInstance().addImage(dancer.directory + frame.image))
                    cachedTextures.push_back(texture);
    }
    scheduleUpdate();
    return true;
}

void DancerManager::createDancer(int index) {
    RefPtr<Dancer> dancer = Dancer::create(index);
    if (!dancer) return;
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    const engine::Size window = engine::Director::getInstance().getWinSize();
    // Dancer::create has already refused an index outside the theme's dancers, so this lookup
    // stays within the array.
    const engine::Vec2 at = theme.part(kDancerParts[index]).position;
    dancer->setPosition(at.x * scale.width, window.height - at.y * scale.height);
    dancer->setScale(scale.width, scale.height);
    addChild(dancer, 0, index);
}

void DancerManager::releaseCache() {
    // Every manager is released on destruction; without a cache there is no need to read the
    // memory figures.
    if (cachedTextures.empty()) return;
    int total = 0, free = 0, inactive = 0;
    Platform::getMemoryInfo(total, free, inactive);
    if (free == -1 || inactive == -1) return;
    // In kB: 40000 free plus 20000 inactive is 60000, below 61440, so the textures are removed.
    if (free + inactive < kLowMemoryKb)
        for (const auto& texture : cachedTextures)
            engine::TextureCache::getInstance().removeTextureForKey(texture->getPath());
    cachedTextures.clear();
}

void DancerManager::update(float) {
    updateDancerCount();
    updateMob();
}

void DancerManager::updateDancerCount() {
    if (shownCount == wantedCount) return;
    auto* lead = static_cast<Dancer*>(getChildByTag(0));
    if (!lead) return;
    if (shownCount < wantedCount) {
        for (int i = 1; i < wantedCount && i < ThemeReader::kDancerCount; ++i) {
            // Going from 2 to 4 keeps dancer 1 as it is and adds dancers 2 and 3.
            if (getChildByTag(i)) continue;
            createDancer(i);
            if (auto* dancer = static_cast<Dancer*>(getChildByTag(i))) {
                // Taking over the lead's frame and elapsed time puts the newcomer in step.
                dancer->frameIndex = lead->frameIndex;
                dancer->elapsed = lead->elapsed;
            }
        }
    } else {
        // Stopping at kDancerCount keeps the crowd's tag out of the removal.
        for (int i = wantedCount; i < ThemeReader::kDancerCount; ++i) removeChildByTag(i);
    }
    shownCount = wantedCount;
}

void DancerManager::updateMob() {
    if (!mob || shownSoulMax == wantedSoulMax) return;
    mob->stopAllActions();
    if (wantedSoulMax) {
        const ThemeReader& theme = *ThemeReader::getInstance();
        const float jumpHeight = theme.mobJumpHeight * theme.getScale().height;
        const float bpm = GameData::getInstance()->bpm;
        mob->setVisible(true);
        // The engine's jump and move both set the position, so the crowd first comes home and
        // then jumps once per beat from there.
        RefPtr<engine::MoveTo> home = engine::MoveTo::create(0.5f, mobHome);
        // One long action holds all the jumps: at 120 bpm a beat is 0.5 seconds, so 10000 of them
        // last 5000 seconds. Without a positive tempo there is no beat length to divide out, and
        // the crowd just stands at home.
        if (bpm > 0.f)
            mob->runAction(engine::Sequence::create(
                home, engine::JumpBy::create(60.f / bpm * 10000.f, {}, jumpHeight, 10000)));
        else
            mob->runAction(home);
    } else {
        const float height = engine::Director::getInstance().getWinSize().height;
        // Sinks by a whole window height before hiding, and rises from there when it is next
        // shown.
        mob->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, {mobHome.x, mobHome.y - height}),
                                                engine::Hide::create()));
    }
    shownSoulMax = wantedSoulMax;
}
