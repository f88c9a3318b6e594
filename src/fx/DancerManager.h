#pragma once
// The dancers of the play screen: dancer 0 from the start, more (up to five, all in step with
// dancer 0) as the gauge grows, and the crowd ("MOB") jumping on every beat at soul gauge full.

#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

class DancerManager : public engine::Node {
  public:
    static constexpr int kMobTag = 5;
    /// Below this much free plus inactive memory (kB) the cached dancer pictures are dropped.
    static constexpr int kLowMemoryKb = 61440;

    /// The manager with dancer 0 created (when the theme defines it).
    static engine::RefPtr<DancerManager> create();
    bool init() override;
    ~DancerManager() override;

    /// Dancers to show, 1 to 5; applied at the next update.
    void setDancerNumber(int count) { wantedCount = count; }
    /// Shows (hides) the jumping crowd at the next update.
    void enableSoulMax(bool on) { wantedSoulMax = on; }
    /// Creates dancer `index` (tag `index`) at its theme position, when the theme defines it.
    void createDancer(int index);
    /// Drops the cached dancer pictures from the texture cache when memory is short, and
    /// forgets them either way; a memory figure the host cannot give keeps them cached.
    void releaseCache();
    void update(float dt) override;

    int32_t shownCount = 1;
    int32_t wantedCount = 1;
    bool shownSoulMax = false;
    bool wantedSoulMax = false;
    engine::RefPtr<engine::Sprite> mob;
    engine::Vec2 mobHome;
    std::vector<engine::RefPtr<engine::Texture2D>> cachedTextures;

  protected:
    DancerManager() = default;

  private:
    void updateDancerCount();
    void updateMob();
};
