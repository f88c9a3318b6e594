/*
 * Binds an effect to one of the renderer's own programs through the path of its fragment file. The
 * path alone picks the program; the text is read and kept in fragmentSource. EffectWhite then
 * writes its opacity into the bound state.
 */
#include "fx/Effect.h"

#include <map>

#include "engine/FileUtils.h"

namespace {

// Fragment programs the renderer provides natively, by file name.
const std::map<std::string, engine::Effect::Program>& knownPrograms() {
    static const std::map<std::string, engine::Effect::Program> programs = {
        {"Shaders/white.fsh", engine::Effect::Program::WhiteSilhouette},
    };
    return programs;
}

}  // namespace

bool Effect::initGLProgramState(const std::string& path) {
    // Cleared first so that a failed call leaves no program from an earlier one.
    programState.reset();
    std::optional<std::string> text = engine::FileUtils::getInstance().getDataFromFile(path);
    if (!text) return false;
    fragmentSource = *text;
    auto it = knownPrograms().find(path);
    if (it == knownPrograms().end()) return false;
    programState = engine::Effect{it->second, 1.f};
    return true;
}

engine::RefPtr<EffectWhite> EffectWhite::create() {
    engine::RefPtr<EffectWhite> effect(new EffectWhite());
    if (!effect->initGLProgramState("Shaders/white.fsh")) return nullptr;
    effect->programState->opacity = 1.f;
    return effect;
}

void EffectWhite::setOpacity(uint8_t opacity) {
    // An opacity of 51 becomes 0.2.
    if (programState) programState->opacity = float(opacity) / 255.f;
}
