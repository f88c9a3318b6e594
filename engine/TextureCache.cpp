/*
 * Loads picture files into textures and shares each one under its normalised full path. A request
 * is looked up first by the name asked for, then by the resolved path, and only then read,
 * measured from its header and decoded, being halved on the way if it is too large and the caller
 * wants that. The textures_ map owns the textures, while aliases_ holds plain pointers into it.
 * Whatever drops or replaces an entry must therefore clear the aliases as well.
 */
#include "engine/TextureCache.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/Backend.h"
#include "engine/FileUtils.h"
#include "engine/PictureSize.h"

namespace engine {

namespace {

// Each target pixel averages a 2x2 block. An odd last column or row is left out (5 wide becomes
// 2), and an edge of 1 stays 1 by sampling the same pixels twice.
Image halve(const Image& src) {
    Image dst;
    dst.width = std::max(1, src.width / 2);
    dst.height = std::max(1, src.height / 2);
    dst.pixels.assign(size_t(dst.width) * dst.height * 4, 0);
    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            int alpha = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = std::min(src.width - 1, x * 2 + dx);
                    int sy = std::min(src.height - 1, y * 2 + dy);
                    const uint8_t* p = src.pixels.data() + (size_t(sy) * src.width + sx) * 4;
                    // Colours are weighted by alpha so that transparent pixels do not tint the
                    // result. One opaque red pixel among three transparent ones stays red at 255,
                    // with alpha (255 + 2) / 4 = 64.
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    alpha += p[3];
                }
            uint8_t* d = dst.pixels.data() + (size_t(y) * dst.width + x) * 4;
            for (int c = 0; c < 3; ++c) d[c] = alpha ? uint8_t((sum[c] + alpha / 2) / alpha) : 0;
            d[3] = uint8_t((alpha + 2) / 4);
        }
    return dst;
}

}  // namespace

// A picture of 5000 x 3000 with a limit of 2048 goes through 2500 x 1500 to 1250 x 750 and gives
// 0.25. A limit of 0 or less leaves the picture alone.
float reduceToFit(Image& image, int maxSize) {
    float factor = 1.f;
    while (maxSize > 0 && (image.width > maxSize || image.height > maxSize)) {
        image = halve(image);
        factor *= 0.5f;
    }
    return factor;
}

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

// Different spellings of one file must give the same key, hence the absolute, normalised form. The
// result is empty when the name does not lead to a regular file.
std::string TextureCache::resolve(const std::string& path) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    std::error_code ec;
    if (full.empty() || !std::filesystem::is_regular_file(full, ec)) return {};
    std::filesystem::path absolute = std::filesystem::absolute(full, ec);
    return ec ? full : absolute.lexically_normal().string();
}

RefPtr<Texture2D> TextureCache::addImage(const std::string& path, bool reduceOversized, float* reduction) {
    if (reduction) *reduction = 1.f;
    if (const std::vector<std::string>& dirs = FileUtils::getInstance().getSearchPaths();
        dirs != aliasedSearchPaths_) {
        // Under other search paths the same relative name may mean another file, so remembered
        // names no longer count.
        aliases_.clear();
        aliasedSearchPaths_ = dirs;
    }
    if (auto alias = aliases_.find(path); alias != aliases_.end()) {
        if (reduction) *reduction = alias->second->getLoadScale();
        // The alias does not own the texture; the returned pointer adds a reference for the
        // caller.
        return RefPtr<Texture2D>(alias->second);
    }
    std::string full = resolve(path);
    if (full.empty()) return nullptr;
    if (auto it = textures_.find(full); it != textures_.end()) {
        if (reduction) *reduction = it->second->getLoadScale();
        aliases_[path] = it->second.get();
        return it->second;
    }
    Backend* backend = Backend::active();
    std::optional<std::string> data = readFile(full);
    if (!backend || !data) return nullptr;
    // The size comes from the header: a picture the device cannot take is decoded only when it
    // is to be reduced, and not at all beyond the decodable size.
    const std::optional<PictureSize> size = readPictureSize(*data);
    if (!size) return nullptr;
    const int limit = getMaxTextureSize();
    const bool tooLarge = size->width > limit || size->height > limit;
    RefPtr<Texture2D> texture;
    float factor = 1.f;
    if (tooLarge && !reduceOversized) {
        texture = Texture2D::createUndrawable();
    } else if (!isDecodable(*size)) {
        std::fprintf(stderr,
                     "taiko: %s is %d x %d pixels, more than %d on a side or %lld in all: not loaded\n",
                     full.c_str(), size->width, size->height, kLargestDecodedPicture, kLargestDecodedArea);
        return nullptr;
    } else {
        Image image;
        // A readable header does not mean that the rest decodes, so this can still fail, and
        // nothing is cached then.
        if (!backend->decodeImage(std::vector<uint8_t>(data->begin(), data->end()), image)) return nullptr;
        if (reduceOversized) factor = reduceToFit(image, limit);
        texture = Texture2D::create(std::move(image));
    }
    if (reduction) *reduction = factor;
    if (!texture) return nullptr;
    texture->setPath(full);
    texture->setLoadScale(factor);
    textures_[full] = texture;
    aliases_[path] = texture.get();
    return texture;
}

RefPtr<Texture2D> TextureCache::addImage(const Image& image, const std::string& key) {
    RefPtr<Texture2D> texture = Texture2D::create(image);
    if (!texture) return nullptr;
    texture->setPath(key);
    // Replacing the entry may free the earlier texture of this key, and an alias could still point
    // to it.
    aliases_.clear();
    textures_[key] = texture;
    return texture;
}

RefPtr<Texture2D> TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    // The literal key goes first, because pictures made in code have keys that need not be files.
    if (it == textures_.end()) it = textures_.find(resolve(key));
    return it == textures_.end() ? nullptr : it->second;
}

int TextureCache::getMaxTextureSize() const {
    Backend* backend = Backend::active();
    return backend ? backend->graphics().maxTextureSize() : 0;
}

void TextureCache::removeUnusedTextures() {
    aliases_.clear();
    // A count of 1 is the cache's own reference. Aliases add none, and those of the textures that
    // stay are filled in again by later requests.
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
}

void TextureCache::removeTextureForKey(const std::string& key) {
    aliases_.clear();
    // The key is tried as it stands before it is resolved as a file name, in the order
    // getTextureForKey uses.
    if (textures_.erase(key) == 0) textures_.erase(resolve(key));
}

void TextureCache::removeAllTextures() {
    aliases_.clear();
    textures_.clear();
}

}  // namespace engine
