#pragma once
// The platform for tests that only read text: Shift_JIS conversion as the desktop does it, no
// storage folders, clipboard or links.

namespace test {

/// Installs it as the bridge of `Platform`.
void installTextPlatform();

}  // namespace test
