// Runs one command on a pseudo-terminal of 80x25 for a counted measurement
// (instructions under callgrind, system calls under strace, shared objects
// under the loader's debugging output): either to its exit, or, for the
// calendar, until its start screen is complete in the emulator, then the
// keys of the step script with each frame awaited, then until it waits for
// a key; then it is ended by SIGTERM. The command is run with the
// environment it is given (the caller puts `env -i ...` in front of it).
//
//   count_run --exit -- COMMAND...
//   count_run --frames FILE [--steps N] -- COMMAND...
//
// With --frames, prints the output's bytes from the first "+" on
// (step_bytes) and, read just before SIGTERM, the resident anonymous memory
// and the peak resident set of the program it ran (rss_anon_kib, peak_kib).
// Always prints total_bytes and exit (the status).
#include <dirent.h>
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "frame_file.hpp"
#include "process_figures.hpp"
#include "pty_harness.hpp"
#include "step_script.hpp"

namespace diarkes::bench {
namespace {

using harness::Millis;
using harness::PtySession;

struct Options {
  bool toExit = false;
  std::string frames;
  int steps = -1;  // -1: only the start screen
  std::vector<std::string> command;
};

// A wrapper (strace) runs the program as its child: the process the
// program runs in is the last of the line of only children.
pid_t programProcess(pid_t pid) {
  for (;;) {
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" +
                           std::to_string(pid) + "/children");
    std::vector<pid_t> found;
    pid_t child = 0;
    while (children >> child) {
      found.push_back(child);
    }
    if (found.size() != 1) {
      return pid;
    }
    pid = found[0];
  }
}

// True when every thread of the process is asleep (waiting in the kernel).
bool asleep(pid_t pid) {
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (folder == nullptr) {
    return false;
  }
  bool sleeping = true;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') {
      continue;
    }
    std::ifstream stat(tasks + "/" + entry->d_name + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)),
                     std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos || close + 2 >= text.size() ||
        text[close + 2] != 'S') {
      sleeping = false;
    }
  }
  closedir(folder);
  return sleeping;
}

void awaitFrame(PtySession& session, const Frame& frame,
                const std::string& what) {
  while (!testing::shows(session.screen(), frame, frameCheck)) {
    if (!session.running() || !session.readOutput(Millis(60000))) {
      throw std::runtime_error(
          "no " + what + "\n" +
          testing::screenDifferences(session.screen(), frame, frameCheck));
    }
  }
}

// Until no output has come for a while and the program sleeps: it has
// done all it does for what it was given and waits for a key, so that the
// signal that ends it finds it at the same point in every run.
void awaitWaiting(PtySession& session, pid_t program) {
  for (int tries = 0; tries < 600 && session.running(); ++tries) {
    if (!session.readOutput(Millis(300)) && asleep(program)) {
      return;
    }
  }
  throw std::runtime_error("the program never waited for a key");
}

// Until the program sleeps, its output read meanwhile: a key typed only
// then finds it blocked in its wait for input every time. A key that came
// while it was still busy with the frame before would be found by a look
// that does not block, a shorter way through the input loop, so the count
// would depend on the moment.
void awaitAsleep(PtySession& session, pid_t program) {
  for (int tries = 0; tries < 60000 && session.running(); ++tries) {
    if (asleep(program)) {
      return;
    }
    session.readOutput(Millis(1));
  }
  throw std::runtime_error("the program never waited for a key");
}

void runScript(PtySession& session, const Options& options) {
  auto frames = readFrameFile(options.frames);
  awaitFrame(session, frames[0], "start screen");
  const pid_t program = programProcess(session.pid());
  std::size_t stepsFrom = session.output().size();
  if (options.steps >= 0) {
    auto keys = stepScript(options.steps);
    if (frames.size() < keys.size() + 1) {
      throw std::runtime_error("the frames file has too few screens");
    }
    for (std::size_t key = 0; key < keys.size(); ++key) {
      if (static_cast<int>(key) == firstMonthViewScreen) {
        stepsFrom = session.output().size();
      }
      awaitAsleep(session, program);
      session.send(keys[key]);
      awaitFrame(session, frames[key + 1], "screen " + std::to_string(key + 1));
    }
  }
  awaitWaiting(session, program);
  if (options.steps >= 0) {
    std::printf("step_bytes=%zu\n", session.output().size() - stepsFrom);
  }
  std::printf("rss_anon_kib=%ld\npeak_kib=%ld\n", residentAnonymousKib(program),
              peakResidentKib(program));
  kill(program, SIGTERM);
}

Options parse(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--") {
      ++i;
      break;
    }
    if (name == "--exit") {
      options.toExit = true;
    } else if (name == "--frames" && i + 1 < argc) {
      options.frames = argv[++i];
    } else if (name == "--steps" && i + 1 < argc) {
      options.steps = std::stoi(argv[++i]);
    } else {
      throw std::runtime_error("unknown option " + name);
    }
  }
  options.command.assign(argv + i, argv + argc);
  if (options.command.empty() || options.toExit == !options.frames.empty()) {
    throw std::runtime_error(
        "usage: count_run --exit | --frames FILE [--steps N] -- COMMAND...");
  }
  return options;
}

}  // namespace
}  // namespace diarkes::bench

int main(int argc, char** argv) {
  using namespace diarkes::bench;
  try {
    const Options options = parse(argc, argv);
    diarkes::harness::SpawnOptions spawn;
    spawn.program = options.command[0];
    spawn.arguments.assign(options.command.begin() + 1, options.command.end());
    PtySession session(spawn);
    if (!options.toExit) {
      runScript(session, options);
    }
    auto status = session.waitForExit(Millis(120000));
    if (!status) {
      throw std::runtime_error("the program did not end");
    }
    std::printf("total_bytes=%zu\nexit=%s\n", session.output().size(),
                status->describe().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "count_run: %s\n", error.what());
    return 1;
  }
  return 0;
}
