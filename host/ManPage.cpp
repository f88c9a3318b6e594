/*
 * Writes a program's manual page as roff text from its command-line declarations. manPage() sets
 * the order of the sections, while the helpers append usage lines and options to the same growing
 * string, first for the program and then for each command. Descriptions, option names and section
 * texts go through roffText(), or argument() when they belong to a macro, so that their characters
 * are not read as roff requests.
 */
#include "host/ManPage.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace host {

namespace {

std::string upper(std::string text) {
    // toupper() is defined only for unsigned char values and EOF, hence the parameter type.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Roff reads a quote as the end of a macro argument.
std::string argument(const std::string& text) {
    std::string out = roffText(text);
    std::replace(out.begin(), out.end(), '"', '\'');
    return "\"" + out + "\"";
}

void lines(std::string& page, const std::vector<std::string>& usage) {
    // No-fill mode keeps each usage line on its own line; without it roff would join them into a
    // paragraph.
    page += ".nf\n";
    for (const std::string& line : usage) page += roffText(line) + "\n";
    page += ".fi\n";
}

// Named groups are subsections of the program's options; in a command (itself a subsection) a
// group is a paragraph heading.
void options(std::string& page, const CommandLine& line, const CLI::App& app, bool command) {
    // Groups in the order they are first met. An empty group marks a hidden option and is not
    // collected, so the second pass never prints one.
    std::vector<std::string> groups;
    for (const CLI::Option* option : app.get_options()) {
        const std::string& group = option->get_group();
        if (!group.empty() && std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    }
    for (const std::string& group : groups) {
        // The parser's own default group needs no heading of its own.
        if (group != "Options")
            page += command ? ".PP\n\\fI" + roffText(group) + "\\fR\n" : ".SS " + argument(group) + "\n";
        for (const CLI::Option* option : app.get_options()) {
            if (option->get_group() != group) continue;
            // .TP takes the next line as the tag and what follows as its indented text, so name
            // and value must stay on one line.
            page += ".TP\n";
            if (option->nonpositional())
                page += "\\fB" + roffText(option->get_name(false, true)) + "\\fR" +
                        roffText(line.valueText(app, *option));
            else
                page += "\\fI" + roffText(option->get_name()) + "\\fR";
            page += "\n" + roffText(option->get_description()) + "\n";
        }
    }
}

}  // namespace

std::string roffText(const std::string& text) {
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        // The escape prints nothing but keeps the character out of the first column: "a\n.b"
        // becomes "a\n\&.b".
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        lineStart = c == '\n';
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

std::string manPage(const CommandLine& line, const std::string& version) {
    const CLI::App& app = line.app();
    const std::string& name = line.program();
    std::string page = ".TH " + upper(name) + " 6 \"\" " + argument(name + " " + version) + " \"Games\"\n";
    page += ".SH NAME\n" + roffText(name) + " \\- " + roffText(app.get_description()) + "\n";
    page += ".SH SYNOPSIS\n";
    lines(page, line.usageLines(app));
    page += ".SH OPTIONS\n";
    options(page, line, app, false);
    // The empty filter lists all declared commands; without an argument CLI11 gives only those met
    // while parsing.
    const std::vector<const CLI::App*> commands = app.get_subcommands({});
    if (!commands.empty()) {
        page += ".SH COMMANDS\n";
        for (const CLI::App* command : commands) {
            page += ".SS " + argument(command->get_name()) + "\n";
            page += roffText(command->get_description()) + "\n.PP\n";
            lines(page, line.usageLines(*command));
            options(page, line, *command, true);
        }
    }
    for (const auto& [title, text] : line.manSections()) {
        // Capitals come before escaping, since the other order would turn the escape "\e" into
        // "\E".
        page += ".SH " + argument(upper(title)) + "\n";
        size_t at = 0;
        while (at <= text.size()) {
            // For "A\n\nB" the first pass writes A and moves to 3, within the size of 4, so a .PP
            // follows; the second writes B and moves to 6, which ends the loop.
            const size_t end = std::min(text.find("\n\n", at), text.size());
            page += roffText(text.substr(at, end - at)) + "\n";
            at = end + 2;
            if (at <= text.size()) page += ".PP\n";
        }
    }
    return page;
}

}  // namespace host
