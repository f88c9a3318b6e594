#pragma once
// What both SDL back ends share: picture decoding and PNG writing (SDL2_image) and text
// rasterisation (SDL2_ttf).

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/Backend.h"
#include "engine/backend/common/TextRasterizer.h"

namespace engine {

class SdlCommonBackend : public Backend {
  public:
    SdlCommonBackend();
    ~SdlCommonBackend() override;

    bool decodeImage(const std::vector<uint8_t>& bytes, Image& out) override;
    bool encodePng(const Image& image, const std::string& path) override;
    bool renderText(const std::string& text, const TextStyle& style, Image& out) override;

  private:
    TextRasterizer text_;
};

}  // namespace engine
