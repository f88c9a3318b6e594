#pragma once
// Loaded pictures by full path, so each file is decoded once. Decoding goes through the active
// back end (PNG and JPEG).

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GraphicsDevice.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

class TextureCache {
  public:
    static TextureCache& getInstance();

    /// The texture of picture file `path` (relative names go through the file search paths),
    /// loading it on first use; empty when the file is missing or not a picture.
    /// The size is read from the file's header first. With `reduceOversized`, a picture larger
    /// than `getMaxTextureSize()` is halved until it fits and `*reduction` (when given) receives
    /// the applied factor (1, 0.5, 0.25, ...), also for a picture already cached; one that is not
    /// `isDecodable` (engine/PictureSize.h) is refused with a message on stderr. Without it such a
    /// picture is not decoded and gives the zero-width `Texture2D::createUndrawable()`.
    RefPtr<Texture2D> addImage(const std::string& path, bool reduceOversized, float* reduction = nullptr);
    /// As above, reducing when `isReduceOversized()`; sprites, labels and batches made from a file
    /// load through this.
    RefPtr<Texture2D> addImage(const std::string& path) { return addImage(path, reduceOversized_); }
    /// Whether loads that do not say otherwise reduce over-large pictures (off at start).
    void setReduceOversized(bool reduce) { reduceOversized_ = reduce; }
    bool isReduceOversized() const { return reduceOversized_; }
    /// Registers a picture made in code under `key` (replacing an earlier one of that key).
    RefPtr<Texture2D> addImage(const Image& image, const std::string& key);
    /// The cached texture of `key` (a full path or a key given to `addImage`), or empty.
    RefPtr<Texture2D> getTextureForKey(const std::string& key) const;

    /// Largest texture edge of the active back end's device in pixels (0 without a back end).
    int getMaxTextureSize() const;

    /// Drops textures no one but the cache holds.
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

  private:
    TextureCache() = default;
    std::string resolve(const std::string& path) const;

    std::map<std::string, RefPtr<Texture2D>> textures_;
    // Textures by the name they were asked for, so a picture shown again and again is found
    // without going to the file system; valid for `aliasedSearchPaths_`, emptied on any removal.
    std::unordered_map<std::string, Texture2D*> aliases_;
    std::vector<std::string> aliasedSearchPaths_;
    bool reduceOversized_ = false;
};

/// Halves `image` (averaging 2x2 blocks, straight alpha weighted) until both edges fit `maxSize`;
/// returns the factor applied (1 when it already fits).
float reduceToFit(Image& image, int maxSize);

}  // namespace engine
