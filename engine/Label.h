#pragma once
// TrueType text (UTF-8, Japanese included) with optional outline and shadow. The text is
// rasterised by the active back end when something changed, never on an unchanged frame.
// Anchor (0.5, 0.5); content size = the rendered text (or the dimensions when set).

#include <string>

#include "engine/Backend.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
  public:
    /// Longest line drawn, in code points: a longer one is cut and ends in "…". Nothing on
    /// screen shows more, and rasterising a longer line costs seconds and gigabytes.
    static constexpr int kMaxLineLength = 256;
    /// Most lines drawn; the rest are left out.
    static constexpr int kMaxLines = 64;
    /// `text` as it is drawn: each line at most kMaxLineLength code points, at most kMaxLines lines.
    static std::string shownText(const std::string& text);

    /// Text in the font file `fontFile` (relative names go through the file search paths) at
    /// `fontSize` design units; empty when the font file is missing. With a non-zero `dimensions`
    /// width, lines are broken to fit it and the block is aligned inside `dimensions`.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    /// Text in an installed font with Japanese glyphs; `fontName` may also be a font file, and a
    /// name containing "Bold" picks the bold face.
    static RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& fontName,
                                              float fontSize, const Size& dimensions = Size(),
                                              TextHAlignment hAlignment = TextHAlignment::Left,
                                              TextVAlignment vAlignment = TextVAlignment::Top);

    /// The file a system font name stands for ("" when none is installed).
    static std::string systemFontPath(const std::string& fontName);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Colour of the letters (the node colour and opacity multiply it).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return style_.color; }
    /// Outline `width` pixels wide around the letters.
    void enableOutline(const Color4B& color, int width = 1);
    /// Shadow behind the letters; `offset` (2, -2) means 2 right and 2 down.
    void enableShadow(const Color4B& color = {0, 0, 0, 255}, const Size& offset = {2.f, -2.f});
    /// Removes outline and shadow.
    void disableEffect();
    float getFontSize() const { return fontSize_; }
    const std::string& getFontPath() const { return style_.fontPath; }

    /// Box the text is laid out in (0 width: no line breaking; 0 height: as high as the text).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h) { setAlignment(h, vAlignment_); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    /// The rasterised text, after bringing it up to date (null for an empty text).
    Texture2D* getTexture();
    /// Rasterises now if anything changed (done by the setters when a back end is active).
    void updateContent();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

  protected:
    Label();
    bool initWithFont(const std::string& text, const std::string& fontPath, float fontSize,
                      const Size& dimensions, TextHAlignment h, TextVAlignment v);
    void markDirty();

  private:
    std::string text_;
    float fontSize_ = 24.f;
    TextStyle style_;
    Size shadowOffset_;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    BlendMode blend_ = BlendMode::Normal;
    RefPtr<Texture2D> texture_;
    Vec2 textOrigin_;  ///< bottom-left of the text picture in node space
    Size textSize_;
    bool dirty_ = true;
};

}  // namespace engine
