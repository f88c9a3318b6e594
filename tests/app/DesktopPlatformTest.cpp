/*
 * Checks the desktop host's storage folders under controlled environment variables, and that
 * shared text reaches the SDL clipboard through the `Platform` calls once the host is installed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/Platform.h"
#include "host/DesktopPlatform.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using test::ScopedEnvironment;

TEST(DesktopPlatform, InternalStorageIsTheGameFolderInXdgData) {
    const test::TempDir folder;
    const fs::path root = folder.path();
    ASSERT_FALSE(root.empty());
    fs::create_directories(root / "home");
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    // Only "home" exists beforehand, so the directory check below also proves that missing parents
    // such as ".local/share" are created. With neither variable usable the answer is an empty
    // string.
    const Case cases[] = {
        {"XDG_DATA_HOME", (root / "data").string(), (root / "home").string(), (root / "data/taiko").string()},
        {"home fallback", std::nullopt, (root / "home").string(),
         (root / "home/.local/share/taiko").string()},
        {"relative XDG_DATA_HOME is ignored", "relative/dir", (root / "home").string(),
         (root / "home/.local/share/taiko").string()},
        {"no home at all", std::nullopt, std::nullopt, ""},
    };
    for (const Case& test : cases) {
        // A new environment for each case keeps one row's variables out of the next.
        ScopedEnvironment env;
        env.set("XDG_DATA_HOME", test.xdg);
        env.set("HOME", test.home);
        host::DesktopPlatform platform;
        EXPECT_EQ(platform.getInternalStorage(), test.expected) << test.name;
        if (!test.expected.empty()) {
            EXPECT_TRUE(fs::is_directory(test.expected)) << test.name;
        }
    }
}

TEST(DesktopPlatform, NoRemovableMediumGivesEmpty) {
    ScopedEnvironment env;
    env.set("USER", "taiko-test-user-without-media");
    EXPECT_EQ(host::DesktopPlatform().getExternalStorage(), "");
    // An unset USER must give the same empty answer as a user without media.
    env.set("USER", std::nullopt);
    EXPECT_EQ(host::DesktopPlatform().getExternalStorage(), "");
}

}  // namespace

namespace {

TEST(DesktopPlatform, ShareTextGoesToTheClipboard) {
    // The hint must come before the video subsystem starts, because SDL picks its driver then; the
    // dummy driver needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    host::installDesktopPlatform();
    for (const char* text : {"「太鼓」をプレイ！ スコア 1000", "line share"}) {
        Platform::line(text);
        // SDL returns an allocated copy, which the caller has to release with `SDL_free`.
        char* clipboard = SDL_GetClipboardText();
        EXPECT_STREQ(clipboard, text);
        SDL_free(clipboard);
    }
    // This text differs from the last one shared, so a clipboard left unchanged would fail.
    Platform::tweet("tweet share");
    char* clipboard = SDL_GetClipboardText();
    EXPECT_STREQ(clipboard, "tweet share");
    SDL_free(clipboard);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
