// The built program run as users run it, for the command-line tests: a
// child process without a terminal, its exit status and both outputs read
// back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.hpp"

namespace diarkes {

struct RunResult {
  int status = -1;  // the exit status, or -1 when the child did not exit
  std::string out;
  std::string err;
};

// Runs the program with these arguments, no terminal (standard input from
// /dev/null) and only the given environment; standard output goes to a pipe
// or, when stdoutPath is given, to that file.
inline RunResult runProgram(
    const std::vector<std::string>& arguments,
    std::vector<std::string> environment = {"LC_ALL=C.UTF-8"},
    const char* stdoutPath = nullptr) {
  harness::ChildOptions options;
  options.command = {DIARKES_BINARY};
  options.command.insert(options.command.end(), arguments.begin(),
                         arguments.end());
  options.environment = std::move(environment);
  if (stdoutPath != nullptr) {
    options.stdoutPath = stdoutPath;
  }
  const harness::ChildRun run = harness::runChild(options);
  EXPECT_TRUE(run.finished) << "the program did not end";
  return RunResult{run.status.exited ? run.status.code : -1, run.out, run.err};
}

inline std::string joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& a : arguments) {
    text += " '" + a + "'";
  }
  return text;
}

}  // namespace diarkes
