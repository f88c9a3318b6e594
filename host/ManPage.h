#pragma once
// The manual page of a program, made from its command-line declarations so it says what the
// help says.

#include <string>

#include "host/CommandLine.h"

namespace host {

/// The page in roff for section 6: the program's name and description, its usage lines, its
/// options by group, each command with its usage line and options, then the extra sections of
/// `line`. Hidden options are left out.
std::string manPage(const CommandLine& line, const std::string& version);

/// `text` safe as roff body text: backslashes and hyphens escaped, and no line that starts
/// with a control character.
std::string roffText(const std::string& text);

}  // namespace host
