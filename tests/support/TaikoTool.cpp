/*
 * Runs a program and collects its result: runProgram starts it with stdout and stderr on two
 * pipes, reads both until they close, then waits for the exit status. The order matters, since
 * waiting first could deadlock with a child blocked on a full pipe. Failures before the wait leave
 * status at -1.
 */
#include "support/TaikoTool.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace test {

std::string taikoToolPath() {
    // An empty TAIKO_TOOL still counts as set and is returned as it is.
    if (const char* path = std::getenv("TAIKO_TOOL")) return path;
    // The build tree keeps tests/ and tools/ side by side.
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() /
            "tools/taiko-tool/taiko-tool")
        .string();
}

std::string taikoPath() {
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "host/taiko").string();
}

ToolRun runTaikoTool(const std::vector<std::string>& args) {
    return runProgram(taikoToolPath(), args);
}

ToolRun runProgram(const std::string& tool, const std::vector<std::string>& args) {
    ToolRun run;
    int out[2], err[2];
    if (::pipe(out) != 0) return run;
    if (::pipe(err) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // The child keeps the duplicates on stdout and stderr and drops the original pipe ends, so end
    // of file comes once those duplicates are gone.
    for (int fd : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    // posix_spawn does no PATH search, so the tool must be given as a path.
    const int spawned = posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);

    // Both pipes are drained together, so a tool that fills one of them never blocks.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = spawned == 0 ? 2 : 0;
    char buffer[4096];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, size_t(n));
            } else {
                // poll skips negative descriptors, so a stream at its end, or one whose read
                // failed, drops out while the other goes on.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    // A child ended by a signal fails WIFEXITED and keeps status -1.
    if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

}  // namespace test
