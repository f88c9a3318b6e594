#pragma once
// A temporary chart folder that the library tests fill with small files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

class LibraryFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes `bytes` to `relative` below the root, creating folders on the way.
    void write(const std::string& relative, const std::string& bytes);
    /// A minimal chart with a title, a music file name and an oni course of `level`.
    static std::string chart(const std::string& title, int level = 5);

    test::TempDir folder;
    std::filesystem::path root;  ///< the folder's path
};
