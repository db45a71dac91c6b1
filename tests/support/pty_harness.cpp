#include "pty_harness.hpp"

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace diarkes::harness {

namespace {

using Clock = std::chrono::steady_clock;

// What the stand-in shell reports about its job, one record at a time.
enum class EventKind : int { started, stopped, continued, ended };
struct Event {
  EventKind kind;
  int pid;
  int status;
  long cpuMicros;
};

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

void writeAll(int fd, const void* data, size_t length) {
  const auto* bytes = static_cast<const char*>(data);
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    bytes += n;
    length -= static_cast<size_t>(n);
  }
}

void setNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Byte of a single-byte codeset -> UTF-8, built from iconv; C1 controls and
// bytes the codeset does not assign become U+FFFD so that they show on the
// screen.
std::vector<std::string> outputTableFor(const std::string& codeset) {
  std::vector<std::string> t(256);
  iconv_t cd = ::iconv_open("UTF-8", codeset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    fail("iconv_open");
  }
  for (int b = 0; b < 256; ++b) {
    if (b < 0x80) {
      t[b] = std::string(1, static_cast<char>(b));
      continue;
    }
    char in = static_cast<char>(b);
    char out[8];
    char* inp = &in;
    char* outp = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const bool converted =
        ::iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1);
    const std::string text(out, static_cast<size_t>(outp - out));
    const bool c1 = text.size() == 2 && text[0] == '\xC2' &&
                    static_cast<unsigned char>(text[1]) <= 0x9F;
    t[b] = converted && !c1 ? text : "\xEF\xBF\xBD";
  }
  ::iconv_close(cd);
  return t;
}

}  // namespace

std::vector<std::string> environmentFor(const SpawnOptions& options) {
  std::vector<std::string> env;
  env.push_back("PATH=/usr/bin:/bin");
  env.push_back("HOME=/");
  if (!options.term.empty()) {
    env.push_back("TERM=" + options.term);
  }
  if (!options.locale.empty()) {
    env.push_back("LANG=" + options.locale);
    env.push_back("LC_ALL=" + options.locale);
  }
  if (!options.localePath.empty()) {
    env.push_back("LOCPATH=" + options.localePath);
  }
  // Sanitizer settings of the test run reach the program too.
  for (const char* name :
       {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) {
      env.push_back(std::string(name) + "=" + value);
    }
  }
  env.insert(env.end(), options.environment.begin(), options.environment.end());
  return env;
}

namespace {

// The session leader: makes the terminal its controlling terminal, starts
// the program as the foreground job and reports what happens to it.
[[noreturn]] void runLeader(int slave, int report,
                            const std::vector<std::string>& command,
                            const std::vector<std::string>& env) {
  ::setsid();
  ::ioctl(slave, TIOCSCTTY, 0);
  // As an interactive shell does: the job's keys are not for the leader.
  for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU}) {
    ::signal(s, SIG_IGN);
  }
  pid_t job = ::fork();
  if (job == 0) {
    ::setpgid(0, 0);
    ::tcsetpgrp(slave, ::getpid());
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    execClean(command, env);
  }
  if (job < 0) {
    _exit(126);
  }
  ::setpgid(job, job);
  ::tcsetpgrp(slave, job);
  ::close(slave);
  Event started{EventKind::started, job, 0, 0};
  writeAll(report, &started, sizeof started);
  for (;;) {
    int status = 0;
    rusage usage{};
    pid_t r = ::wait4(job, &status, WUNTRACED | WCONTINUED, &usage);
    if (r < 0) {
      if (errno == EINTR) {
        continue;
      }
      _exit(125);
    }
    Event e{EventKind::ended, job, status, 0};
    if (WIFSTOPPED(status)) {
      e.kind = EventKind::stopped;
    } else if (WIFCONTINUED(status)) {
      e.kind = EventKind::continued;
    } else {
      e.cpuMicros = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L +
                    usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    }
    writeAll(report, &e, sizeof e);
    if (e.kind == EventKind::ended) {
      _exit(0);
    }
  }
}

}  // namespace

PseudoTerminal openPseudoTerminal(int rows, int columns) {
  PseudoTerminal terminal;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (::openpty(&terminal.master, &terminal.slave, nullptr, nullptr, &size) <
      0) {
    fail("openpty");
  }
  ::fcntl(terminal.master, F_SETFD, FD_CLOEXEC);
  ::fcntl(terminal.slave, F_SETFD, FD_CLOEXEC);
  return terminal;
}

PtySession::PtySession(const SpawnOptions& options)
    : outputTable_(options.outputCodeset.empty()
                       ? std::vector<std::string>()
                       : outputTableFor(options.outputCodeset)),
      screen_(options.rows, options.columns) {
  PseudoTerminal terminal = openPseudoTerminal(options.rows, options.columns);
  master_ = terminal.master;
  slave_ = terminal.slave;
  if (options.interruptCharacter != 0 || options.rawMode ||
      options.localFlagsOff != 0) {
    termios modes{};
    ::tcgetattr(slave_, &modes);
    if (options.rawMode) {
      ::cfmakeraw(&modes);
    }
    modes.c_lflag &= ~options.localFlagsOff;
    if (options.interruptCharacter != 0) {
      modes.c_cc[VINTR] = options.interruptCharacter;
    }
    ::tcsetattr(slave_, TCSANOW, &modes);
  }
  ::tcgetattr(slave_, &modesBefore_);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) < 0) {
    fail("pipe");
  }
  std::vector<std::string> command{options.program.empty() ? diarkesBinary()
                                                           : options.program};
  command.insert(command.end(), options.arguments.begin(),
                 options.arguments.end());
  auto env = environmentFor(options);

  leader_ = ::fork();
  if (leader_ < 0) {
    fail("fork");
  }
  if (leader_ == 0) {
    ::close(master_);
    ::close(report[0]);
    runLeader(slave_, report[1], command, env);
  }
  ::close(report[1]);
  events_ = report[0];
  setNonBlocking(events_);
  setNonBlocking(master_);

  // The emulator's answers to queries go back to the program, as a
  // terminal's do.
  screen_.onReply([this](std::string_view reply) {
    if (master_ >= 0) {
      writeAll(master_, reply.data(), reply.size());
    }
  });
  lastOutput_ = Clock::now();

  if (!waitFor([this] { return pid_ > 0 || status_.has_value(); })) {
    throw std::runtime_error("the program did not start");
  }
}

PtySession::~PtySession() {
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    auto deadline = Clock::now() + patience();
    while (!status_ && Clock::now() < deadline) {
      pumpOnce(Millis(50));
    }
  }
  if (leader_ > 0) {
    int status;
    ::kill(leader_, SIGKILL);
    ::waitpid(leader_, &status, 0);
  }
  if (master_ >= 0) {
    ::close(master_);
  }
  if (slave_ >= 0) {
    ::close(slave_);
  }
  if (events_ >= 0) {
    ::close(events_);
  }
}

void PtySession::feed(const char* bytes, size_t length) {
  output_.append(bytes, length);
  lastOutput_ = Clock::now();
  if (outputTable_.empty()) {
    screen_.feed(std::string_view(bytes, length));
    return;
  }
  std::string converted;
  for (size_t i = 0; i < length; ++i) {
    converted += outputTable_[static_cast<unsigned char>(bytes[i])];
  }
  screen_.feed(converted);
}

void PtySession::readEvents() {
  char buffer[256];
  for (;;) {
    ssize_t n = ::read(events_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    eventBuffer_.append(buffer, static_cast<size_t>(n));
  }
  while (eventBuffer_.size() >= sizeof(Event)) {
    Event e;
    std::memcpy(&e, eventBuffer_.data(), sizeof e);
    eventBuffer_.erase(0, sizeof e);
    switch (e.kind) {
      case EventKind::started:
        pid_ = e.pid;
        break;
      case EventKind::stopped:
        stopped_ = true;
        break;
      case EventKind::continued:
        stopped_ = false;
        break;
      case EventKind::ended:
        stopped_ = false;
        status_ = exitStatusFrom(e.status, e.cpuMicros);
        break;
    }
  }
}

void PtySession::pumpOnce(Millis timeout) {
  pollfd fds[2] = {{events_, POLLIN, 0}, {master_, POLLIN, 0}};
  nfds_t count = master_ >= 0 ? 2 : 1;
  int r = ::poll(fds, count, static_cast<int>(timeout.count()));
  if (r <= 0) {
    return;
  }
  if (fds[0].revents != 0) {
    readEvents();
  }
  if (count == 2 && fds[1].revents != 0) {
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        break;
      }
      feed(buffer, static_cast<size_t>(n));
    }
    if ((fds[1].revents & (POLLHUP | POLLERR)) != 0) {
      // Every slave descriptor is closed: poll would report this at once
      // again and again, so pause instead of spinning.
      if ((fds[1].revents & POLLIN) == 0) {
        ::poll(nullptr, 0, 5);
      }
    }
  }
}

bool PtySession::send(std::string_view bytes) {
  auto deadline = Clock::now() + patience();
  while (!bytes.empty()) {
    if (master_ < 0 || Clock::now() > deadline) {
      return false;
    }
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return false;
    }
    // The input queue is full: let the program read while we read its
    // output.
    pollfd fds[2] = {{master_, POLLIN | POLLOUT, 0}, {events_, POLLIN, 0}};
    if (::poll(fds, 2, 50) > 0) {
      if (fds[1].revents != 0) {
        readEvents();
      }
      if ((fds[0].revents & POLLIN) != 0) {
        pumpOnce(Millis(0));
      }
    }
  }
  return true;
}

bool PtySession::sendInterrupt() {
  return send(std::string(1, static_cast<char>(modesBefore_.c_cc[VINTR])));
}

bool PtySession::sendSuspend() {
  return send(std::string(1, static_cast<char>(modesBefore_.c_cc[VSUSP])));
}

bool PtySession::waitFor(const std::function<bool()>& condition,
                         Millis timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    pumpOnce(Millis(0));
    if (condition()) {
      return true;
    }
    auto now = Clock::now();
    if (now >= deadline) {
      return false;
    }
    auto left = std::chrono::duration_cast<Millis>(deadline - now);
    pumpOnce(std::min(left, Millis(20)));
  }
}

bool PtySession::waitForText(std::string_view utf8, Millis timeout) {
  return waitFor(
      [&] {
        for (int row = 1; row <= screen_.rows(); ++row) {
          if (rowText(row).find(utf8) != std::string::npos) {
            return true;
          }
        }
        return false;
      },
      timeout);
}

bool PtySession::readOutput(Millis timeout) {
  auto before = output_.size();
  auto deadline = Clock::now() + timeout;
  for (;;) {
    auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now());
    pumpOnce(std::max(left, Millis(0)));
    if (output_.size() > before) {
      return true;
    }
    if (left.count() <= 0 || master_ < 0) {
      return false;
    }
  }
}

bool PtySession::settle(Millis quiet) {
  auto deadline = Clock::now() + patience();
  pumpOnce(Millis(0));
  lastOutput_ = Clock::now();
  while (Clock::now() < deadline) {
    auto sinceOutput = Clock::now() - lastOutput_;
    if (sinceOutput >= quiet) {
      return true;
    }
    pumpOnce(std::chrono::duration_cast<Millis>(quiet - sinceOutput) +
             Millis(1));
  }
  return false;
}

void PtySession::resize(int rows, int columns) {
  screen_.resize(rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::hangUp() {
  pumpOnce(Millis(0));
  // The parent's own slave descriptor would keep the terminal alive.
  ::close(slave_);
  slave_ = -1;
  ::close(master_);
  master_ = -1;
}

void PtySession::signal(int signalNumber) {
  if (pid_ > 0 && !status_) {
    ::kill(pid_, signalNumber);
  }
}

void PtySession::writeAsShell(std::string_view bytes) const {
  if (slave_ >= 0) {
    writeAll(slave_, bytes.data(), bytes.size());
  }
}

bool PtySession::waitForStop(Millis timeout) {
  return waitFor([this] { return stopped_ || status_.has_value(); }, timeout) &&
         stopped_;
}

void PtySession::resume() {
  if (pid_ > 0 && !status_) {
    ::kill(-pid_, SIGCONT);
  }
}

std::optional<ExitStatus> PtySession::waitForExit(Millis timeout) {
  waitFor([this] { return status_.has_value(); }, timeout);
  return status_;
}

long PtySession::cpuTicks() const {
  if (pid_ <= 0 || status_) {
    return -1;
  }
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  if (!std::getline(in, line)) {
    return -1;
  }
  // The fields after the command name, which is in parentheses and may
  // hold blanks: state is field 3, utime 14 and stime 15.
  auto close = line.rfind(')');
  if (close == std::string::npos) {
    return -1;
  }
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  long utime = -1;
  long stime = -1;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) {
      utime = std::stol(field);
    }
    if (index == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime < 0 || stime < 0 ? -1 : utime + stime;
}

termios PtySession::currentModes() const {
  termios modes{};
  if (slave_ >= 0) {
    ::tcgetattr(slave_, &modes);
  }
  return modes;
}

std::string describeModeDifferences(const termios& expected,
                                    const termios& actual) {
  std::ostringstream out;
  auto flags = [&](const char* name, tcflag_t e, tcflag_t a) {
    if (e != a) {
      out << name << ": expected 0" << std::oct << e << " got 0" << a
          << std::dec << "\n";
    }
  };
  flags("c_iflag", expected.c_iflag, actual.c_iflag);
  flags("c_oflag", expected.c_oflag, actual.c_oflag);
  flags("c_cflag", expected.c_cflag, actual.c_cflag);
  flags("c_lflag", expected.c_lflag, actual.c_lflag);
  for (int i = 0; i < NCCS; ++i) {
    if (expected.c_cc[i] != actual.c_cc[i]) {
      out << "c_cc[" << i << "]: expected " << int(expected.c_cc[i]) << " got "
          << int(actual.c_cc[i]) << "\n";
    }
  }
  return out.str();
}

namespace {

// In the forked child: a session of its own with no controlling terminal,
// the streams the test asked for, then the program.
[[noreturn]] void startWithoutTerminal(const PlainStreams& streams, int slave,
                                       int errWrite) {
  SpawnOptions options;
  options.term = streams.term;
  const auto env = environmentFor(options);
  const std::vector<std::string> command{diarkesBinary()};
  ::setsid();  // no controlling terminal at all
  int in = streams.stdinPath.empty()
               ? slave
               : ::open(streams.stdinPath.c_str(), O_RDONLY | O_NOCTTY);
  int out = streams.stdoutPath.empty()
                ? slave
                : ::open(streams.stdoutPath.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0600);
  if (in < 0 || out < 0) {
    _exit(126);
  }
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(errWrite, 2);
  execClean(command, env);
}

// The program run without a terminal: its process, the read end of its
// standard error and the terminal's master.
struct PlainChild {
  pid_t pid;
  int errRead;
  int master;
};

// Reads standard error and the terminal until the program ends, or kills it
// at the deadline; its status, output and CPU time into run.
void collectUntilExit(const PlainChild& child, Clock::time_point deadline,
                      PlainRun& run) {
  int status = 0;
  rusage usage{};
  bool errOpen = true;
  for (;;) {
    pid_t r = ::wait4(child.pid, &status, WNOHANG, &usage);
    pollfd fds[2] = {{child.errRead, POLLIN, 0}, {child.master, POLLIN, 0}};
    ::poll(fds, 2, r == child.pid ? 0 : 20);
    char buffer[4096];
    ssize_t n;
    while (errOpen && (n = ::read(child.errRead, buffer, sizeof buffer)) != 0) {
      if (n < 0) {
        break;
      }
      run.stderrText.append(buffer, static_cast<size_t>(n));
    }
    while ((n = ::read(child.master, buffer, sizeof buffer)) > 0) {
      run.terminalText.append(buffer, static_cast<size_t>(n));
    }
    if (r == child.pid) {
      run.finished = true;
      break;
    }
    if (Clock::now() > deadline) {
      ::kill(child.pid, SIGKILL);
      ::waitpid(child.pid, &status, 0);
      break;
    }
  }
  long micros = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L +
                usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  run.status = exitStatusFrom(status, micros);
}

}  // namespace

PlainRun runWithoutTerminal(const PlainStreams& streams, Millis timeout) {
  PlainRun run;
  PseudoTerminal terminal = openPseudoTerminal(25, 80);
  int master = terminal.master;
  int slave = terminal.slave;
  setNonBlocking(master);
  ::tcgetattr(slave, &run.modesBefore);
  int errPipe[2];
  if (::pipe2(errPipe, O_CLOEXEC) < 0) {
    fail("pipe");
  }
  pid_t child = ::fork();
  if (child < 0) {
    fail("fork");
  }
  if (child == 0) {
    startWithoutTerminal(streams, slave, errPipe[1]);
  }
  ::close(errPipe[1]);
  setNonBlocking(errPipe[0]);

  collectUntilExit({child, errPipe[0], master}, Clock::now() + timeout, run);
  ::tcgetattr(slave, &run.modesAfter);
  if (!streams.stdoutPath.empty()) {
    std::ifstream file(streams.stdoutPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    run.stdoutText = text.str();
  }
  ::close(errPipe[0]);
  ::close(master);
  ::close(slave);
  return run;
}

}  // namespace diarkes::harness
