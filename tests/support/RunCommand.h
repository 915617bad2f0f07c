#pragma once
// Runs a command line through the shell and collects its exit status and merged output. For
// tests that drive our own tools and peers with fixed paths under a temporary folder.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace qm::testing {

struct CommandResult {
    int status = -1;  // the exit code; -1 when the command did not run or was killed
    std::string out;  // stdout and stderr together
};

inline CommandResult runCommand(const std::string& commandLine) {
    CommandResult r;
    FILE* p = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Single-quoted for the shell (our temporary paths hold no quotes).
inline std::string shellQuote(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

}  // namespace qm::testing
