#include "host/CommandLine.h"

#include <cstdio>
#include <iostream>
#include <memory>

#include "host/ManPage.h"

namespace host {

namespace {

// Thrown by the hidden "--man-page" flag while parsing, before any other rule is checked.
struct ManPageWanted {};

// The word after `name` in a usage line ("--course K" gives "K"), without closing brackets and
// repeat marks; empty when the line does not have it.
std::string valueWord(const std::string& line, const std::string& name) {
    for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
        const size_t start = at + name.size();
        const bool whole = (at == 0 || line[at - 1] == ' ' || line[at - 1] == '[') && start < line.size() &&
                           line[start] == ' ';
        if (!whole) continue;
        std::string word = line.substr(start + 1, line.find(' ', start + 1) - start - 1);
        while (!word.empty() && (word.back() == ']' || word.back() == '.')) word.pop_back();
        return word;
    }
    return {};
}

// The help shows the hand-written usage lines in place of the generated one, and beside an option
// the value word of those lines: the parser's own type names, checks and exclusions are left out,
// as the usage lines say the same in the program's terms.
class UsageFormatter : public CLI::Formatter {
  public:
    explicit UsageFormatter(const CommandLine& line) : line_(line) {}
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        shown_ = app;
        std::string help = CLI::Formatter::make_help(app, std::move(name), mode);
        // One blank line between option groups.
        for (size_t at = help.find("\n\n\n"); at != std::string::npos; at = help.find("\n\n\n", at))
            help.erase(at, 1);
        return help;
    }
    std::string make_usage(const CLI::App* app, std::string) const override {
        return line_.usage(*app) + "\n";
    }
    std::string make_option_opts(const CLI::Option* option) const override {
        return line_.valueText(shown_ ? *shown_ : line_.app(), *option);
    }

  private:
    const CommandLine& line_;
    mutable const CLI::App* shown_ = nullptr;  ///< the command whose help is being made
};

}  // namespace

CommandLine::CommandLine(const std::string& program, const std::string& description)
    : program_(program), app_(description, program) {
    auto formatter = std::make_shared<UsageFormatter>(*this);
    // Wide enough for "--screenshot-at FRAME:FILE ..." beside its description.
    formatter->column_width(34);
    app_.formatter(formatter);
    app_.set_version_flag("--version", program + " " + TAIKO_VERSION, "Print the name and version and exit");
    app_.add_flag_callback("--man-page", [] { throw ManPageWanted{}; })->group("");
}

void CommandLine::addManSection(const std::string& title, const std::string& text) {
    manSections_.emplace_back(title, text);
}

std::string CommandLine::valueText(const CLI::App& app, const CLI::Option& option) const {
    if (!option.get_option_text().empty()) return " " + option.get_option_text();
    if (!option.nonpositional() || option.get_expected_max() == 0) return {};
    std::string word;
    for (const CLI::App* in : {&app, &app_}) {
        for (const std::string& line : usageLines(*in))
            if (word.empty()) word = valueWord(line, option.get_name(false, false));
    }
    if (word.empty()) word = "VALUE";
    return " " + word + (option.get_expected_max() > 1 ? " ..." : "");
}

void CommandLine::addUsage(const std::string& arguments) {
    usage_[&app_].push_back(program_ + (arguments.empty() ? "" : " " + arguments));
}

CLI::App& CommandLine::addCommand(const std::string& name, const std::string& description,
                                  const std::string& arguments) {
    CLI::App* command = app_.add_subcommand(name, description);
    usage_[command].push_back(program_ + " " + name + (arguments.empty() ? "" : " " + arguments));
    usage_[&app_].push_back(usage_[command].back());
    app_.require_subcommand(1);
    return *command;
}

std::optional<int> CommandLine::parse(const std::vector<std::string>& args) {
    // The parser takes its arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::cout << app_.help() << std::flush;
        return 0;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << std::endl;
        return 0;
    } catch (const ManPageWanted&) {
        std::cout << manPage(*this, TAIKO_VERSION) << std::flush;
        return 0;
    } catch (const CLI::ParseError& error) {
        return reportError(chosen(), error.what());
    }
    return std::nullopt;
}

std::optional<int> CommandLine::parse(int argc, const char* const* argv) {
    return parse(std::vector<std::string>(argv + 1, argv + argc));
}

const CLI::App& CommandLine::chosen() const {
    const CLI::App* at = &app_;
    while (!at->get_subcommands().empty()) at = at->get_subcommands().front();
    return *at;
}

int CommandLine::usageError(const std::string& command, const std::string& message) const {
    const CLI::App* where = &app_;
    if (!command.empty()) {
        for (const CLI::App* sub : app_.get_subcommands({})) {
            if (sub->get_name() == command) where = sub;
        }
    }
    return reportError(*where, message);
}

const std::vector<std::string>& CommandLine::usageLines(const CLI::App& app) const {
    static const std::vector<std::string> none;
    const auto found = usage_.find(&app);
    return found == usage_.end() ? none : found->second;
}

std::string CommandLine::usage(const CLI::App& app) const {
    const auto found = usage_.find(&app);
    if (found == usage_.end() || found->second.empty()) return "usage: " + program_;
    if (found->second.size() == 1) return "usage: " + found->second.front();
    std::string text = "usage:";
    for (const std::string& line : found->second) text += "\n  " + line;
    return text;
}

int CommandLine::reportError(const CLI::App& where, const std::string& message) const {
    const std::string name = &where == &app_ ? program_ : program_ + " " + where.get_name();
    std::fprintf(stderr, "%s: %s\n%s\n", name.c_str(), message.c_str(), usage(where).c_str());
    return 2;
}

}  // namespace host
