#include "process_figures.hpp"

#include <dirent.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "pty_harness.hpp"

namespace diarkes::bench {

long long runNanoseconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  long long nanoseconds = -1;
  schedstat >> nanoseconds;
  return nanoseconds;
}

long long processRunNanoseconds(pid_t pid) {
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (folder == nullptr) {
    return -1;
  }
  long long total = 0;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] != '.') {
      total += runNanoseconds(std::atoi(entry->d_name));
    }
  }
  closedir(folder);
  return total;
}

long peakResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::strtol(line.c_str() + 6, nullptr, 10);
    }
  }
  return -1;
}

long peakResidentAtExitKib(const std::vector<std::string>& command) {
  auto terminal = harness::openPseudoTerminal(25, 80);
  auto environment = harness::environmentFor({});
  pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  }
  if (child == 0) {
    setsid();
    ioctl(terminal.slave, TIOCSCTTY, 0);
    dup2(terminal.slave, 0);
    dup2(terminal.slave, 1);
    dup2(terminal.slave, 2);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    harness::execClean(command, environment);
  }
  close(terminal.slave);
  // A reader drains the program's output so that it never blocks writing;
  // it stops when every slave descriptor is closed (the program is gone).
  std::thread reader([master = terminal.master] {
    char buffer[4096];
    pollfd ready{master, POLLIN, 0};
    while (poll(&ready, 1, 10000) > 0 &&
           read(master, buffer, sizeof buffer) > 0) {
    }
  });
  long peak = -1;
  for (;;) {
    int status = 0;
    if (waitpid(child, &status, 0) < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      break;
    }
    int signal = WSTOPSIG(status);
    int event = status >> 16;
    if (signal == SIGTRAP && event == 0 && peak < 0) {
      // The stop after exec: from now on stop once more at the exit.
      ptrace(PTRACE_SETOPTIONS, child, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
      signal = 0;
    } else if (event == PTRACE_EVENT_EXIT) {
      peak = peakResidentKib(child);
      signal = 0;
    } else if (signal == SIGTRAP) {
      signal = 0;
    }
    ptrace(PTRACE_CONT, child, nullptr,
           reinterpret_cast<void*>(static_cast<long>(signal)));
  }
  reader.join();
  close(terminal.master);
  return peak;
}

}  // namespace diarkes::bench
