#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// A command line of the shell run to its end: what it printed on standard output and its
// exit status (-1 when it did not exit normally, as when it aborts).
struct ToolRun {
  int status = -1;
  std::string output;

  static ToolRun Of(const std::string& command) {
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
};
