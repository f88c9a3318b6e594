/*
 * Turns a loaded theme into one JSON object, walking its fields in a fixed order and handing
 * nested records to small helpers. The helpers share the caller's writer and keep no state, so
 * correctness rests on each one closing what it opens. Some write a key together with its value
 * and need an open object; others write a bare object for use inside an array or after a key.
 * Nothing is flushed or printed here: the text stays in the writer for the caller.
 */
#include "ThemeJson.h"

namespace {

// Writes key and value together, so it is valid only directly inside an open object. Both numbers
// go into one array: a position of 3 and 4 becomes "position": [3, 4].
void pair(JsonWriter& out, const char* name, float a, float b) {
    out.key(name).beginArray().number(a).number(b).endArray();
}

// The key is always "color", so an object can take just one of these. Alpha comes last, after red,
// green and blue.
void color(JsonWriter& out, const engine::Color4B& c) {
    out.key("color").beginArray().integer(c.r).integer(c.g).integer(c.b).integer(c.a).endArray();
}

// Writes no key, which lets the same helper serve the single full-combo voice, after its key, and
// the elements of the comboVoices array.
void comboSE(JsonWriter& out, const ComboSE& voice) {
    out.beginObject().key("file").string(voice.file).key("value").integer(voice.value).endObject();
}

// The index selects the name from kThemePartNames as well as being written out, so it must be the
// part's own position in theme.parts, below kThemePartCount.
void part(JsonWriter& out, int index, const ImageParts& p) {
    out.beginObject();
    out.key("index").integer(index);
    out.key("name").string(kThemePartNames[index]);
    out.key("file").string(p.file);
    pair(out, "position", p.position.x, p.position.y);
    pair(out, "size", p.size.width, p.size.height);
    pair(out, "grid", p.grid.width, p.grid.height);
    out.key("animInterval").integer(p.animInterval);
    pair(out, "stretchRate", p.stretchRate.width, p.stretchRate.height);
    out.key("numberSpacing").number(p.numberSpacing);
    color(out, p.color);
    out.endObject();
}

// Fonts are written whether or not the theme defines them; the "defined" flag tells them apart.
// The index is not written, so a font is identified by its name or its place in the array.
void font(JsonWriter& out, int index, const FontParts& f) {
    out.beginObject();
    out.key("name").string(kThemeFontNames[index]);
    out.key("defined").boolean(f.defined);
    out.key("file").string(f.file);
    pair(out, "position", f.position.x, f.position.y);
    out.key("fontSize").number(f.fontSize);
    out.key("outlineWidth").number(f.outlineWidth);
    out.key("spare").number(f.spare);
    color(out, f.color);
    out.endObject();
}

void dancer(JsonWriter& out, const DancerAnimation& d) {
    out.beginObject();
    out.key("loopBeat").number(d.loopBeat);
    out.key("directory").string(d.directory);
    out.key("moves").beginArray();
    for (const DancerMove& move : d.moves) {
        // An undefined move still gets an entry, so a move's place in the array equals its place
        // in d.moves.
        out.beginObject().key("defined").boolean(move.defined).key("frames").beginArray();
        for (const DancerFrame& frame : move.frames) {
            out.beginObject();
            out.key("image").string(frame.image);
            pair(out, "grid", frame.grid.width, frame.grid.height);
            out.key("column").integer(frame.column);
            out.key("row").integer(frame.row);
            out.endObject();
        }
        out.endArray().endObject();
    }
    out.endArray();
    out.endObject();
}

}  // namespace

void writeThemeJson(const ThemeReader& theme, JsonWriter& out) {
    out.beginObject();
    out.key("themeId").string(theme.themeId);
    out.key("themeName").string(theme.themeName);
    pair(out, "resolution", theme.resolution.width, theme.resolution.height);
    pair(out, "bgScrollSpeed", theme.bgScrollSpeed.x, theme.bgScrollSpeed.y);
    out.key("parts").beginArray();
    for (int i = 0; i < kThemePartCount; ++i) part(out, i, theme.parts[i]);
    out.endArray();
    out.key("fonts").beginArray();
    for (int i = 0; i < ThemeReader::kFontCount; ++i) font(out, i, theme.fonts[i]);
    out.endArray();
    out.key("opaqueRects").beginArray();
    // Each rectangle is four bare numbers: left and bottom origin values x and y, then width and
    // height.
    for (const engine::Rect& r : theme.opaqueRects) {
        out.beginArray().number(r.origin.x).number(r.origin.y).number(r.size.width).number(r.size.height);
        out.endArray();
    }
    out.endArray();
    out.key("noteBound").beginArray().integer(theme.noteBound[0]).integer(theme.noteBound[1]).endArray();
    out.key("targetArea").integer(theme.targetArea);
    out.key("mobJumpHeight").number(theme.mobJumpHeight);
    out.key("dancers").beginArray();
    for (const DancerAnimation& d : theme.dancers) dancer(out, d);
    out.endArray();
    out.key("donSound").string(theme.donSound);
    out.key("kaSound").string(theme.kaSound);
    out.key("balloonSound").string(theme.balloonSound);
    out.key("branchUpSound").string(theme.branchUpSound);
    out.key("branchDownSound").string(theme.branchDownSound);
    out.key("fullComboVoice");
    comboSE(out, theme.fullComboVoice);
    out.key("comboVoices").beginArray();
    for (const ComboSE& voice : theme.comboVoices) comboSE(out, voice);
    out.endArray();
    out.endObject();
}
