#include "host/CommandLine.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace host {

namespace {

// The help shows the hand-written usage lines in place of the generated one.
class UsageFormatter : public CLI::Formatter {
  public:
    explicit UsageFormatter(const CommandLine& line) : line_(line) {}
    std::string make_usage(const CLI::App* app, std::string) const override {
        return line_.usage(*app) + "\n";
    }

  private:
    const CommandLine& line_;
};

}  // namespace

CommandLine::CommandLine(const std::string& program, const std::string& description)
    : program_(program), app_(description, program) {
    app_.formatter(std::make_shared<UsageFormatter>(*this));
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
