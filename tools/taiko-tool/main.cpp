// taiko-tool: command-line helpers for chart authors and for the project's own tools.

#include <cstdio>
#include <string>

#include "Commands.h"
#include "host/DesktopPlatform.h"

namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const Arguments& args);
};

// One line per subcommand.
constexpr Command kCommands[] = {
    {"dump", "dump CHART --course K [--lane N|E|M] [--set KEY=VALUE]... [--seed S]", runDump},
    {"header", "header CHART", runHeader},
    {"check", "check PATH", runCheck},
    {"scan", "scan ROOT [--order 0|1|2]", runScan},
    {"theme", "theme CHARTFOLDER", runTheme},
    {"contact-sheet", "contact-sheet OUT.png [CHARTFOLDER]", runContactSheet},
};

int printUsage() {
    std::fputs("usage:\n", stderr);
    for (const Command& command : kCommands) std::fprintf(stderr, "  taiko-tool %s\n", command.usage);
    return 2;
}

}  // namespace

int usageError(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "taiko-tool %s: %s\n", command.c_str(), message.c_str());
    for (const Command& known : kCommands) {
        if (command == known.name) std::fprintf(stderr, "usage: taiko-tool %s\n", known.usage);
    }
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 2) return printUsage();
    const std::string name = argv[1];
    for (const Command& command : kCommands) {
        if (name != command.name) continue;
        host::installDesktopPlatform();
        return command.run(Arguments(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "taiko-tool: unknown command \"%s\"\n", name.c_str());
    return printUsage();
}
