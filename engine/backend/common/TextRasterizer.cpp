/*
 * Turns a UTF-8 string and a style into an RGBA image with SDL2_ttf. `render` takes its fonts from
 * a cache, has the text split into lines, measures them to size the image, then draws each line in
 * white and composites those surfaces in the colours of shadow, outline and face. The outline
 * width is a setting on the font object, so an outlined font is a cache entry of its own. The
 * cache owns its fonts and closes them before SDL2_ttf is shut down.
 */
#include "engine/backend/common/TextRasterizer.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

// Returns the byte offset `codepoints` characters after `at`, or the end of the string if that
// comes first. A character is one lead byte plus the bytes of the form 10xxxxxx behind it: in C3
// A9 61 one step from 0 gives 2. SDL2_ttf counts characters while std::string cuts bytes, hence
// the conversion.
size_t utf8Advance(const std::string& s, size_t at, size_t codepoints) {
    while (at < s.size() && codepoints > 0) {
        ++at;
        while (at < s.size() && (uint8_t(s[at]) & 0xC0) == 0x80) ++at;
        --codepoints;
    }
    return at;
}

// Draws the alpha of a white glyph surface over `dst` in `tint` (straight alpha "over").
void blendOver(Image& dst, int ox, int oy, SDL_Surface* glyphs, Color4B tint) {
    SDL_LockSurface(glyphs);
    for (int y = 0; y < glyphs->h; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= dst.height) continue;
        // Rows are `pitch` bytes apart, which may be more than four times the width.
        const uint8_t* row = static_cast<const uint8_t*>(glyphs->pixels) + size_t(y) * glyphs->pitch;
        for (int x = 0; x < glyphs->w; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= dst.width) continue;
            // RGBA32 names a byte order, so byte 3 is the alpha on any platform. The product of
            // two values up to 255 is scaled to 0 to 1.
            float sa = float(row[x * 4 + 3]) * float(tint.a) / (255.f * 255.f);
            // Besides saving work, this keeps `outA` above zero for the division below.
            if (sa <= 0.f) continue;
            uint8_t* d = dst.pixels.data() + (size_t(dy) * dst.width + dx) * 4;
            float da = float(d[3]) / 255.f;
            // Example: 0.5 over 0.5 gives 0.75; the new colour then weighs 0.5 / 0.75 and the old
            // one 0.25 / 0.75.
            float outA = sa + da * (1.f - sa);
            const uint8_t src[3] = {tint.r, tint.g, tint.b};
            for (int c = 0; c < 3; ++c)
                d[c] = uint8_t((float(src[c]) * sa + float(d[c]) * da * (1.f - sa)) / outA + 0.5f);
            d[3] = uint8_t(outA * 255.f + 0.5f);
        }
    }
    SDL_UnlockSurface(glyphs);
}

// The caller frees the result. Null stands for an empty line or a failed rendering, and `render`
// then draws nothing for it.
SDL_Surface* renderWhite(TTF_Font* font, const std::string& line) {
    if (line.empty()) return nullptr;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

}  // namespace

TextRasterizer::TextRasterizer() {
    TTF_Init();
}

TextRasterizer::~TextRasterizer() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

// A font that fails to open is not cached, so the next call tries the file again.
TTF_Font* TextRasterizer::font(const std::string& path, int size, int outline) {
    auto key = std::make_tuple(path, size, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    if (f) fonts_.emplace(key, f);
    return f;
}

// Splits at newlines first, then wraps each paragraph unless `wrapWidth` is 0 or less. Empty
// paragraphs are kept as empty lines, so the result has at least one line.
std::vector<std::string> TextRasterizer::breakLines(TTF_Font* f, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (wrapWidth > 0 && !paragraph.empty()) {
            int extent = 0, count = 0;
            // `count` receives how many characters fit into the width. If measuring fails, the
            // rest of the paragraph stays on one line.
            if (TTF_MeasureUTF8(f, paragraph.c_str(), wrapWidth, &extent, &count) != 0) break;
            size_t fit = utf8Advance(paragraph, 0, size_t(count));
            if (fit >= paragraph.size()) break;
            // The search includes position `fit` itself, so a space right behind the fitting text
            // counts. "hello world" with 5 characters fitting is cut at 5 into "hello" and
            // "world"; with 8 fitting it is cut there too.
            size_t space = paragraph.rfind(' ', fit);
            // A space at position 0 would give an empty line and is passed over. Without a usable
            // space the word itself is cut, after at least one character, so the loop advances
            // even when no glyph fits.
            size_t cut = (space != std::string::npos && space > 0)
                             ? space
                             : std::max(fit, utf8Advance(paragraph, 0, 1));
            lines.push_back(paragraph.substr(0, cut));
            // Spaces at the break are dropped so that the next line does not start indented.
            size_t next = cut;
            while (next < paragraph.size() && paragraph[next] == ' ') ++next;
            paragraph.erase(0, next);
        }
        lines.push_back(paragraph);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

bool TextRasterizer::render(const std::string& text, const TextStyle& style, Image& out) {
    TTF_Font* body = font(style.fontPath, std::max(1, style.fontSize), 0);
    if (!body) return false;
    out = Image{};
    if (text.empty()) return true;
    int o = std::max(0, style.outlineWidth);
    TTF_Font* outlined = o > 0 ? font(style.fontPath, std::max(1, style.fontSize), o) : nullptr;
    if (o > 0 && !outlined) return false;

    std::vector<std::string> lines = breakLines(body, text, style.wrapWidth);
    std::vector<int> widths;
    int maxWidth = 0;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(body, line.c_str(), &w, &h);
        widths.push_back(w);
        maxWidth = std::max(maxWidth, w);
    }
    int skip = TTF_FontLineSkip(body);
    int blockW = maxWidth + 2 * o;
    // Three lines with a skip of 30, a font height of 28 and an outline of 2 need 2 * 30 + 28 + 4
    // = 92 pixels.
    int blockH = int(lines.size() - 1) * skip + TTF_FontHeight(body) + 2 * o;
    int sdx = style.shadow ? style.shadowDx : 0;
    int sdy = style.shadow ? style.shadowDy : 0;
    out.width = blockW + std::abs(sdx);
    out.height = blockH + std::abs(sdy);
    out.pixels.assign(size_t(out.width) * out.height * 4, 0);
    // A shadow to the left or above moves the text instead: with `shadowDx` −3 the letters' block
    // starts at 3 and the shadow at 0, so neither is cut off.
    int tx = sdx < 0 ? -sdx : 0;
    int ty = sdy < 0 ? -sdy : 0;

    // Shadows first, then outlines, then the letters, so no line's shadow covers another's face.
    std::vector<SDL_Surface*> faces, rims;
    std::vector<int> xs;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Widths come from the body font alone, so a line's face and rim share one alignment
        // offset.
        int free = maxWidth - widths[i];
        xs.push_back(style.align == TextStyle::Align::Center  ? free / 2
                     : style.align == TextStyle::Align::Right ? free
                                                              : 0);
        faces.push_back(renderWhite(body, lines[i]));
        rims.push_back(outlined ? renderWhite(outlined, lines[i]) : nullptr);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        int y = ty + int(i) * skip;
        // The rim, when there is one, casts the shadow, being the larger shape. A face sits `o`
        // pixels further in than its rim, in both directions.
        if (style.shadow) {
            if (rims[i])
                blendOver(out, tx + xs[i] + sdx, y + sdy, rims[i], style.shadowColor);
            else if (faces[i])
                blendOver(out, tx + xs[i] + o + sdx, y + o + sdy, faces[i], style.shadowColor);
        }
    }
    for (size_t i = 0; i < lines.size(); ++i)
        if (rims[i]) blendOver(out, tx + xs[i], ty + int(i) * skip, rims[i], style.outlineColor);
    for (size_t i = 0; i < lines.size(); ++i)
        if (faces[i]) blendOver(out, tx + xs[i] + o, ty + int(i) * skip + o, faces[i], style.color);
    for (auto* s : faces)
        if (s) SDL_FreeSurface(s);
    for (auto* s : rims)
        if (s) SDL_FreeSurface(s);
    return true;
}

}  // namespace engine
