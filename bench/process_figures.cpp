#include "process_figures.hpp"

#include <dirent.h>
#include <fcntl.h>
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

namespace {

long statusKib(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const std::string prefix = std::string(field) + ":";
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) {
      return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
  }
  return -1;
}

// In the child: the standard streams on the terminal's slave (made the
// controlling terminal) or on /dev/null.
void attachStreams(int slave) {
  setsid();
  if (slave >= 0) {
    ioctl(slave, TIOCSCTTY, 0);
  } else {
    slave = open("/dev/null", O_RDWR);
  }
  dup2(slave, 0);
  dup2(slave, 1);
  dup2(slave, 2);
}

// Follows the traced child from its first exec to its end; its memory at
// the stop before its exit.
MemoryAtExit traceToExit(pid_t child) {
  MemoryAtExit memory;
  bool started = false;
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
    if (signal == SIGTRAP && event == 0 && !started) {
      // The stop after exec: from now on stop once more at the exit.
      ptrace(PTRACE_SETOPTIONS, child, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
      started = true;
      signal = 0;
    } else if (event == PTRACE_EVENT_EXIT) {
      memory.peakKib = peakResidentKib(child);
      memory.anonymousKib = residentAnonymousKib(child);
      signal = 0;
    } else if (signal == SIGTRAP) {
      signal = 0;
    }
    ptrace(PTRACE_CONT, child, nullptr,
           reinterpret_cast<void*>(static_cast<long>(signal)));
  }
  return memory;
}

}  // namespace

long peakResidentKib(pid_t pid) { return statusKib(pid, "VmHWM"); }

long residentAnonymousKib(pid_t pid) { return statusKib(pid, "RssAnon"); }

MemoryAtExit memoryAtExit(const std::vector<std::string>& command,
                          bool onTerminal) {
  harness::PseudoTerminal terminal;
  if (onTerminal) {
    terminal = harness::openPseudoTerminal(25, 80);
  }
  auto environment = harness::environmentFor({});
  pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  }
  if (child == 0) {
    attachStreams(terminal.slave);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    harness::execClean(command, environment);
  }
  if (!onTerminal) {
    return traceToExit(child);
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
  MemoryAtExit memory = traceToExit(child);
  reader.join();
  close(terminal.master);
  return memory;
}

}  // namespace diarkes::bench
