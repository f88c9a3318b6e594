#pragma once
// The picture of one chart record on the lane: a note cell of the "NOTE" sheet, a roll drawn
// from head, body tiles and tail, a two-cell balloon or potato, or a bar line, with its caption
// from the "SENOTE" sheet underneath. Records without a picture give an empty node.

#include <cstdint>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

class Note : public engine::Node {
  public:
    /// Caption cells of the "SENOTE" sheet.
    enum Caption {
        Don = 0,
        DonClose = 1,
        Katsu = 3,
        KatsuClose = 4,
        BigDon = 5,
        BigKatsu = 6,
        Yellow = 7,
        BigYellow = 8,
        RollRest = 9,
        Balloon = 10,
        Potato = 11
    };

    /// A picture of record kind `kind`. `length` is a long note's body length in the note's own
    /// units (negative: drawn to the left), `gap` the record's gap (a don or katsu closer than
    /// 0.5001 gets the short caption), `scale` the vertical note scale (no caption when it is
    /// 0 or less), `doron` the hiding mode: 0 all, 1 captions only, 2 nothing.
    static engine::RefPtr<Note> create(int32_t kind, float length, float gap, float scale, int32_t doron);

    /// Shows bounce frame 0 or 1: the second row of the sheet, when it has one.
    void setAnimation(int32_t frame);
    /// Tints every picture of the note body.
    void setNoteColor(const engine::Color3B& color);
    /// The colour of the first picture, white when the note has none.
    engine::Color3B getNoteColor() const;
    /// The texture rectangle of the first picture, zero when the note has none.
    engine::Rect getTextureRect() const;

    int32_t kind = 0;
    /// Pictures made (body and captions).
    int32_t pieces = 0;
    /// Height of one animation row of the sheet when it has more than one, else 0.
    float frameOffset = 0.f;
    int32_t frame = 0;
    /// The batch of a roll's pictures, or none.
    engine::RefPtr<engine::SpriteBatchNode> body;
    /// The batch of the captions, or none.
    engine::RefPtr<engine::SpriteBatchNode> captions;

  protected:
    Note() = default;

  private:
    bool initWithKind(int32_t kind, float length, float gap, float scale, int32_t doron);
    void makeBody(float length);
    void makeRoll(float length, float cellW, float cellH);
    void makeCaptions(float length, float gap);
    engine::Sprite* addBodyPicture(const engine::Rect& rect, engine::Node* parent, int z);

    engine::RefPtr<engine::Texture2D> sheet_;
    std::vector<engine::Sprite*> bodyPictures_;  ///< children of this note or of `body`
};
