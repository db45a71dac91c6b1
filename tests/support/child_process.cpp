#include "child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "pty_harness_config.hpp"

namespace diarkes::harness {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

long cpuMicrosOf(const rusage& usage) {
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L +
         usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

}  // namespace

int timeScale() { return harnessConfig::timeScale; }

Millis patience() { return Millis(10000) * timeScale(); }

const char* diarkesBinary() { return harnessConfig::diarkesBinary; }

std::string ExitStatus::describe() const {
  std::ostringstream out;
  if (exited) {
    out << "exit status " << code;
  } else {
    out << "killed by signal " << signal << " (" << strsignal(signal) << ")";
  }
  return out.str();
}

ExitStatus exitStatusFrom(int waitStatus, long cpuMicros) {
  ExitStatus s;
  s.exited = WIFEXITED(waitStatus);
  s.code = s.exited ? WEXITSTATUS(waitStatus) : 0;
  s.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
  s.cpuSeconds = static_cast<double>(cpuMicros) / 1e6;
  return s;
}

void execClean(const std::vector<std::string>& command,
               const std::vector<std::string>& environment) {
  for (int s = 1; s < NSIG; ++s) {
    ::signal(s, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // One call where the kernel has it: a loop over a high descriptor limit
  // costs the child milliseconds, which the benchmarks would count as the
  // program's start-up.
  if (::close_range(3, ~0U, 0) != 0) {
    long max = ::sysconf(_SC_OPEN_MAX);
    if (max < 0 || max > 65536) {
      max = 65536;
    }
    for (int fd = 3; fd < max; ++fd) {
      ::close(fd);
    }
  }
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (const auto& e : environment) {
    envp.push_back(const_cast<char*>(e.c_str()));
  }
  envp.push_back(nullptr);
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const auto& a : command) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  ::execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

namespace {

// In the forked child: the standard streams set up, then the command.
[[noreturn]] void startChild(const ChildOptions& options, int outWrite,
                             int errWrite) {
  int in = ::open(options.stdinPath.c_str(), O_RDONLY | O_NOCTTY);
  int out = options.stdoutPath.empty()
                ? outWrite
                : ::open(options.stdoutPath.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0600);
  if (in < 0 || out < 0) {
    _exit(126);
  }
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(errWrite, 2);
  execClean(options.command, options.environment);
}

// Reads both pipes into their sinks until they are closed, or kills the
// child at the deadline; true when it was killed. Closes the pipes.
bool readUntilClosed(std::array<pollfd, 2>& fds,
                     const std::array<std::string*, 2>& sinks,
                     Clock::time_point deadline, pid_t child) {
  int open = 0;
  for (const pollfd& fd : fds) {
    open += fd.fd < 0 ? 0 : 1;
  }
  bool killed = false;
  while (open > 0) {
    auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now());
    if (left.count() <= 0) {
      // A program that hangs with its pipes open is ended, not waited for.
      ::kill(child, SIGKILL);
      killed = true;
      break;
    }
    int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready < 0) {
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) {
        continue;
      }
      char buffer[4096];
      ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) {
      ::close(fd.fd);
    }
  }
  return killed;
}

}  // namespace

ChildRun runChild(const ChildOptions& options) {
  ChildRun run;
  std::array<int, 2> outPipe{-1, -1};
  std::array<int, 2> errPipe{-1, -1};
  if (::pipe2(outPipe.data(), O_CLOEXEC) < 0 ||
      ::pipe2(errPipe.data(), O_CLOEXEC) < 0) {
    fail("pipe");
  }
  if (options.stdoutReaderGone) {
    ::close(outPipe[0]);
    outPipe[0] = -1;
  }
  pid_t child = ::fork();
  if (child < 0) {
    fail("fork");
  }
  if (child == 0) {
    startChild(options, outPipe[1], errPipe[1]);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);

  std::array<pollfd, 2> fds = {pollfd{outPipe[0], POLLIN, 0},
                               pollfd{errPipe[0], POLLIN, 0}};
  std::array<std::string*, 2> sinks = {&run.out, &run.err};
  const bool killed =
      readUntilClosed(fds, sinks, Clock::now() + options.timeout, child);
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.status = exitStatusFrom(status, cpuMicrosOf(usage));
  run.finished = !killed;
  return run;
}

}  // namespace diarkes::harness
