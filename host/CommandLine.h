#pragma once
// One command-line style for the game's programs: "--help" on the program and on each of its
// subcommands prints the help to stdout, "--version" the program's name and version; a bad line
// prints "PROGRAM[ COMMAND]: message" and the usage lines to stderr and ends with exit status 2.
// The build makes each program's manual page from the same declarations ("--man-page", hidden).

#include <CLI/CLI.hpp>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

class CommandLine {
  public:
    CommandLine(const std::string& program, const std::string& description);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    /// The parser: options, flags and positionals are declared on it (or on a command).
    CLI::App& app() { return app_; }
    const CLI::App& app() const { return app_; }

    /// A usage line of the program, without the program's name ("--headless --frames N").
    void addUsage(const std::string& arguments);
    /// A subcommand with its usage line (the arguments after its name, "CHART --course K").
    /// A program with commands needs one of them.
    CLI::App& addCommand(const std::string& name, const std::string& description,
                         const std::string& arguments);

    /// A section of the manual page after the options and commands ("FILES"); paragraphs are
    /// separated by a blank line.
    void addManSection(const std::string& title, const std::string& text);
    const std::vector<std::pair<std::string, std::string>>& manSections() const { return manSections_; }
    const std::string& program() const { return program_; }

    /// Parses the arguments after the program's name. Empty when the program goes on; else the
    /// exit status: 0 after the help, the version or the manual page was printed, 2 after a usage
    /// error was reported.
    std::optional<int> parse(const std::vector<std::string>& args);
    std::optional<int> parse(int argc, const char* const* argv);

    /// The command that was given (the program itself when it has none or none was given).
    const CLI::App& chosen() const;
    /// Reports a usage error found after parsing, for the command named `command` (the program
    /// when empty): the message and that command's usage on stderr. Returns 2.
    int usageError(const std::string& command, const std::string& message) const;
    /// "usage: ..." for `app` (the program lists every command's line).
    std::string usage(const CLI::App& app) const;
    /// The usage lines of `app` (the program's include every command's).
    const std::vector<std::string>& usageLines(const CLI::App& app) const;
    /// What follows `option` of `app` in its help (" N", " FRAME:FILE ..."): the value word of
    /// the usage lines; empty for a flag.
    std::string valueText(const CLI::App& app, const CLI::Option& option) const;

  private:
    int reportError(const CLI::App& where, const std::string& message) const;

    std::string program_;
    CLI::App app_;
    std::map<const CLI::App*, std::vector<std::string>> usage_;
    std::vector<std::pair<std::string, std::string>> manSections_;
};

}  // namespace host
