// Every screen's scene is made by one helper: a failed screen gives no scene and one line saying so.

#include <gtest/gtest.h>

#include "app/ScreenScene.h"
#include "support/DirectorFixture.h"

namespace {

using ScreenSceneTest = test::DirectorFixture;

TEST_F(ScreenSceneTest, AScreenIsTheOnlyChildOfItsNewScene) {
    engine::RefPtr<engine::Layer> screen = engine::Layer::create();
    ::testing::internal::CaptureStderr();
    engine::RefPtr<engine::Scene> scene = sceneHolding(screen.get(), "result");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_EQ(scene->getChildren().front().get(), screen.get());
    EXPECT_EQ(screen->getParent(), scene.get());
}

TEST_F(ScreenSceneTest, AScreenThatCouldNotBeMadeGivesNoSceneAndSaysWhich) {
    ::testing::internal::CaptureStderr();
    engine::RefPtr<engine::Scene> scene = sceneHolding(nullptr, "song select");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "taiko: the song select screen could not be made\n");
    EXPECT_FALSE(scene);
}

}  // namespace
