#pragma once
// Small shared helpers of the screens. A singleton without state.

#include <string>

class Utility {
  public:
    /// The instance; it holds no state.
    static Utility* getInstance();
    static void destroyInstance();

    /// Maps each character of `text` to its cell on the theme's 73-cell character sheet, one
    /// byte per character: "A"-"Z" 0-25, "0"-"9" 26-35, "a"-"z" 36-61, ":" 62, "%" 63, "." 64,
    /// "+" 65, "/" 72, anything else 0. Labels drawing the result start at character code 0.
    static std::string convertAtlasText(const std::string& text);

  private:
    Utility() = default;
};
