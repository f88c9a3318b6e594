#pragma once
// Where the generator writes, and the list of written theme pictures the contact sheet shows.

#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

struct WrittenPicture {
    std::string label;  ///< part names (or the application file name)
    std::string path;   ///< full path
    int columns = 1;
    int rows = 1;
};

class Output {
  public:
    explicit Output(std::string resources);

    const std::string& resources() const { return resources_; }
    std::string themeDir() const { return resources_ + "theme/default/"; }

    /// Saves a theme picture at `name` (relative to the theme folder) and records it.
    void theme(Canvas& canvas, const std::string& name, const std::string& label, int columns = 1,
               int rows = 1);
    /// Saves an application picture directly in the resources folder.
    void app(Canvas& canvas, const std::string& name);

    void fail(const std::string& what);
    bool ok() const { return failures_.empty(); }
    const std::vector<std::string>& failures() const { return failures_; }
    const std::vector<WrittenPicture>& pictures() const { return pictures_; }

  private:
    std::string resources_;
    std::vector<WrittenPicture> pictures_;
    std::vector<std::string> failures_;
};

void drawNoteArt(Output& out);
void drawLaneArt(Output& out);
void drawCharacterArt(Output& out);
void drawSceneryArt(Output& out);
void drawNumberArt(Output& out);
void drawResultArt(Output& out);
void drawAppArt(Output& out);
/// The application icon in RESOURCES/icons/: taiko-48.png, taiko-128.png, taiko-256.png, taiko.svg.
void drawIconArt(Output& out);
void writeThemeFiles(Output& out);
bool writeContactSheet(const Output& out, const std::string& path);
/// Mock-ups of the three screens: STEM-play.png, STEM-result.png, STEM-select.png.
bool writeLayoutPreviews(const Output& out, const std::string& stem);

}  // namespace art
