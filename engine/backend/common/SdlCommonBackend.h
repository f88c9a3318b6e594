#pragma once
// What both SDL back ends share: picture decoding and PNG writing (SDL2_image) and text
// rasterisation (SDL2_ttf).

#include <memory>
#include <string>

#include "engine/Backend.h"

namespace engine {

class TextRasterizer;

class SdlCommonBackend : public Backend {
  public:
    SdlCommonBackend();
    ~SdlCommonBackend() override;

    bool decodeImage(const std::vector<uint8_t>& bytes, Image& out) override;
    bool encodePng(const Image& image, const std::string& path) override;
    bool renderText(const std::string& text, const TextStyle& style, Image& out) override;

  private:
    std::unique_ptr<TextRasterizer> text_;
};

}  // namespace engine
