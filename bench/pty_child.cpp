#include "pty_child.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace diarkes::bench {
namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Opens a pty master of 80x25; its slave's path in slavePath.
int openMaster(std::string& slavePath) {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    fail("posix_openpt");
  }
  slavePath = ptsname(master);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (ioctl(master, TIOCSWINSZ, &size) != 0) {
    fail("TIOCSWINSZ");
  }
  return master;
}

// In the child after fork: session, controlling terminal, standard streams,
// then exec. Never returns.
[[noreturn]] void execOnSlave(const char* slavePath, bool traceMe,
                              char* const argv[]) {
  setsid();
  int slave = open(slavePath, O_RDWR);
  if (slave < 0) {
    _exit(126);
  }
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, 0);
  dup2(slave, 1);
  dup2(slave, 2);
  if (slave > 2) {
    close(slave);
  }
  static char term[] = "TERM=xterm-256color";
  static char locale[] = "LC_ALL=C.UTF-8";
  static char path[] = "PATH=/usr/bin:/bin";
  char* env[] = {term, locale, path, nullptr};
  if (traceMe) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
  }
  execve(argv[0], argv, env);
  _exit(127);
}

std::vector<char*> argvPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  for (const auto& arg : argv) {
    pointers.push_back(const_cast<char*>(arg.c_str()));
  }
  pointers.push_back(nullptr);
  return pointers;
}

long fieldOfStatus(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) == 0) {
      return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    }
  }
  return -1;
}

}  // namespace

PtyChild spawnOnPty(const std::vector<std::string>& argv, bool rawMode) {
  std::string slavePath;
  PtyChild child;
  child.master = openMaster(slavePath);
  // Raw mode is set before the program starts, so that no byte typed early
  // meets the line discipline's echo.
  int slave = -1;
  if (rawMode) {
    slave = open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios mode{};
    if (slave < 0 || tcgetattr(slave, &mode) != 0) {
      fail("raw mode");
    }
    cfmakeraw(&mode);
    tcsetattr(slave, TCSANOW, &mode);
  }
  auto pointers = argvPointers(argv);
  child.pid = fork();
  if (child.pid < 0) {
    fail("fork");
  }
  if (child.pid == 0) {
    execOnSlave(slavePath.c_str(), false, pointers.data());
  }
  if (slave >= 0) {
    close(slave);
  }
  return child;
}

void typeKeys(const PtyChild& child, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = write(child.master, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      fail("write to pty");
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

long readOutput(const PtyChild& child, Clock::time_point deadline,
                std::string& out) {
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - Clock::now());
    pollfd ready{child.master, POLLIN, 0};
    int timeout = left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
    int count = poll(&ready, 1, timeout);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return 0;
    }
    char buffer[65536];
    ssize_t got = read(child.master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return -1;  // EIO: every slave descriptor is closed
    }
    out.append(buffer, static_cast<std::size_t>(got));
    return got;
  }
}

long long reapChildCpuMicros(PtyChild& child) {
  long long micros = -1;
  if (child.pid > 0) {
    int status = 0;
    rusage usage{};
    while (wait4(child.pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    child.pid = -1;
    micros = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
             usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  }
  if (child.master >= 0) {
    close(child.master);
    child.master = -1;
  }
  return micros;
}

void reapChild(PtyChild& child) { reapChildCpuMicros(child); }

void endChild(PtyChild& child) {
  if (child.pid > 0) {
    // The terminal's interrupt character ends a run; a program that does not
    // stop on it is killed.
    typeKeys(child, "\x03");
    for (int wait = 0; wait < 200; ++wait) {
      int status = 0;
      pid_t done = waitpid(child.pid, &status, WNOHANG);
      if (done == child.pid) {
        child.pid = -1;
        break;
      }
      std::string drained;
      readOutput(child, Clock::now() + std::chrono::milliseconds(5), drained);
    }
    if (child.pid > 0) {
      kill(child.pid, SIGKILL);
    }
  }
  reapChild(child);
}

long cpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)),
                   std::istreambuf_iterator<char>());
  // The command name may hold blanks: fields are counted after its ")".
  auto close = text.rfind(')');
  if (close == std::string::npos) {
    return -1;
  }
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  // After ")" come state (3) ... utime (14), stime (15).
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index == 14) {
      utime = std::stol(field);
    } else if (index == 15) {
      stime = std::stol(field);
    }
  }
  return utime + stime;
}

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
      std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
      long long nanoseconds = 0;
      schedstat >> nanoseconds;
      total += nanoseconds;
    }
  }
  closedir(folder);
  return total;
}

long peakResidentKib(pid_t pid) { return fieldOfStatus(pid, "VmHWM"); }

long peakResidentAtExitKib(const std::vector<std::string>& argv) {
  std::string slavePath;
  PtyChild child;
  child.master = openMaster(slavePath);
  auto pointers = argvPointers(argv);
  child.pid = fork();
  if (child.pid < 0) {
    fail("fork");
  }
  if (child.pid == 0) {
    execOnSlave(slavePath.c_str(), true, pointers.data());
  }
  // A reader drains the program's output so that it never blocks writing.
  std::thread reader([&child] {
    std::string sink;
    while (readOutput(child, Clock::now() + std::chrono::seconds(10), sink) >
           0) {
      sink.clear();
    }
  });
  long peak = -1;
  for (;;) {
    int status = 0;
    if (waitpid(child.pid, &status, 0) < 0) {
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
      // The stop after exec: from now on stop once more at the exit, while
      // the program's memory is still mapped.
      ptrace(PTRACE_SETOPTIONS, child.pid, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
      signal = 0;
    } else if (event == PTRACE_EVENT_EXIT) {
      peak = peakResidentKib(child.pid);
      signal = 0;
    } else if (signal == SIGTRAP) {
      signal = 0;
    }
    ptrace(PTRACE_CONT, child.pid, nullptr,
           reinterpret_cast<void*>(static_cast<long>(signal)));
  }
  child.pid = -1;
  reader.join();
  reapChild(child);
  return peak;
}

}  // namespace diarkes::bench
