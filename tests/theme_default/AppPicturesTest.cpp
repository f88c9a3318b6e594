// The application's own pictures load and have the sizes their users cut them to.

#include <string>

#include "BuiltInTheme.h"

TEST_F(BuiltInThemeTest, ApplicationPicturesLoadWithUsableSizes) {
    struct Expect {
        const char* name;
        int minWidth, minHeight, maxWidth, maxHeight;
    };
    const Expect pictures[] = {
        // Button symbols sit centred in 80 x 80 frames.
        {"settings.png", 24, 24, 76, 76},
        {"help.png", 24, 24, 76, 76},
        {"star.png", 24, 24, 76, 76},
        {"return.png", 24, 24, 76, 76},
        {"twitter.png", 24, 24, 76, 76},
        {"line.png", 24, 24, 76, 76},
        // Scaled 36 x 14 with nearest filtering: a small pixel frame that still fits the screen.
        {"dialog_frame.png", 8, 8, 1280 / 36, 720 / 14},
        // 16 x 16 digit cells from "0" and the 32 x 16 piece at (176, 0).
        {"num_hiscore.png", 208, 16, 4096, 16},
        {"sliderTrack.png", 100, 8, 1000, 60},
        {"sliderProgress.png", 100, 8, 1000, 60},
        {"sliderThumb.png", 16, 16, 80, 80},
    };
    for (const Expect& e : pictures) {
        SCOPED_TRACE(e.name);
        engine::Image image;
        ASSERT_TRUE(decode(e.name, image));
        EXPECT_GE(image.width, e.minWidth);
        EXPECT_GE(image.height, e.minHeight);
        EXPECT_LE(image.width, e.maxWidth);
        EXPECT_LE(image.height, e.maxHeight);
        EXPECT_GT(opaqueImageRect(image).size.width, 0.f) << "not blank";
    }
    engine::Image track, progress;
    ASSERT_TRUE(decode("sliderTrack.png", track));
    ASSERT_TRUE(decode("sliderProgress.png", progress));
    EXPECT_EQ(track.width, progress.width);
    EXPECT_EQ(track.height, progress.height);
}
