#pragma once
// Text blocks with outline and shadow through SDL2_ttf. Fonts are opened once per path, size and
// outline width and kept until the rasteriser is destroyed.

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Backend.h"

namespace engine {

class TextRasterizer {
  public:
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    /// See `Backend::renderText`.
    bool render(const std::string& text, const TextStyle& style, Image& out);

  private:
    TTF_Font* font(const std::string& path, int size, int outline);
    std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int wrapWidth);

    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

}  // namespace engine
