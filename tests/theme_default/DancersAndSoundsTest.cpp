// Dancer files give frames for the one move the play screen plays, and every theme sound decodes
// with the mixer the game plays effects through.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <string>

#include "BuiltInTheme.h"
#include "engine/FileUtils.h"

// Checks the parsed theme against the picture and sound files it names. Dancer frames are decoded
// and measured against their own grid, while ThemeSoundTest keeps a mixer open around its test so
// that sounds can be loaded. The combo list is compared as plain numbers and needs no audio. Each
// test asserts `parsed` before it touches `theme`.
TEST_F(BuiltInThemeTest, EveryDancerHasFramesForMoveZero) {
    ASSERT_TRUE(parsed);
    for (int n = 0; n < ThemeReader::kDancerCount; ++n) {
        SCOPED_TRACE(n);
        const DancerAnimation& dancer = theme->dancers[n];
        const auto& frames = dancer.moves[0].frames;
        ASSERT_GE(frames.size(), 2u) << "a dancer that moves";
        EXPECT_GT(dancer.loopBeat, 0.f);
        for (const DancerFrame& frame : frames) {
            engine::Image image;
            ASSERT_TRUE(decode(dancer.directory + frame.image, image)) << dancer.directory + frame.image;
            // The cast drops any fraction, so a grid width of 0.5 becomes 0 and stops at the
            // assertion below, before it can be a divisor.
            int columns = static_cast<int>(frame.grid.width), rows = static_cast<int>(frame.grid.height);
            ASSERT_GE(columns, 1);
            ASSERT_GE(rows, 1);
            EXPECT_EQ(image.width % columns, 0);
            EXPECT_EQ(image.height % rows, 0);
            // Cells count from 0: with 4 columns, 3 is the last valid column and 4 fails.
            EXPECT_TRUE(frame.column >= 0 && frame.column < columns) << frame.column;
            EXPECT_TRUE(frame.row >= 0 && frame.row < rows) << frame.row;
        }
    }
}

class ThemeSoundTest : public BuiltInThemeTest {
  protected:
    void SetUp() override {
        // Must come before the audio subsystem starts, because SDL picks its driver then; the
        // final 1 overwrites a value already set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a real sound card, even when run by hand
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
        Mix_Init(MIX_INIT_OGG);
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Decodes the whole file into the mixer's format, as the effect player preloads it.
    static void expectDecodes(const std::string& path) {
        SCOPED_TRACE(path);
        // A failed ASSERT leaves only this helper, so the caller still goes on to the remaining
        // sounds.
        ASSERT_FALSE(path.empty());
        std::string full = engine::FileUtils::getInstance().fullPathForFilename(path);
        ASSERT_FALSE(full.empty()) << "missing";
        Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // `alen` counts bytes of decoded audio, so a file that loads but holds no samples fails
        // here.
        EXPECT_GT(chunk->alen, 0u);
        Mix_FreeChunk(chunk);
    }
};

TEST_F(ThemeSoundTest, EverySoundDecodes) {
    ASSERT_TRUE(parsed);
    expectDecodes(theme->donSound);
    expectDecodes(theme->kaSound);
    expectDecodes(theme->balloonSound);
    expectDecodes(theme->branchUpSound);
    expectDecodes(theme->branchDownSound);
    expectDecodes(theme->fullComboVoice.file);
    EXPECT_GT(theme->fullComboVoice.value, 0) << "delay after the song";
    for (const ComboSE& voice : theme->comboVoices) expectDecodes(voice.file);
}

TEST_F(BuiltInThemeTest, ComboVoicesCoverFiftyAndEveryHundredToAThousand) {
    ASSERT_TRUE(parsed);
    std::vector<int> combos;
    for (const ComboSE& voice : theme->comboVoices) combos.push_back(voice.value);
    // Vector equality also fixes order and count: a duplicate 100, or 100 listed before 50, fails.
    EXPECT_EQ(combos, (std::vector<int>{50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
}
