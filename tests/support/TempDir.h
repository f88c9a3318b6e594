#pragma once
// A temporary folder of one test, made unique with mkdtemp so tests running side by side (and
// other build trees' runs) never share it, and removed with everything in it on destruction.
// Beside it, whole-file writers and readers for the fixtures the tests write.

#include <string>

namespace test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder's full path, without a trailing "/"; empty when it could not be made.
    const std::string& path() const { return path_; }
    /// Full path of `name` inside the folder (the file need not exist).
    std::string file(const std::string& name) const;
    /// Writes `bytes` to `name` inside the folder, parent folders created; returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const;

  private:
    std::string path_;
};

/// Writes `bytes` to `path`, creating its parent folders.
void writeFile(const std::string& path, const std::string& bytes);
/// The whole file at `path`; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace test
