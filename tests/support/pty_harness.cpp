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

#include "pty_harness_config.hpp"

namespace diarkes::e2e {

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

void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

void writeAll(int fd, const void* data, size_t length) {
  auto* bytes = static_cast<const char*>(data);
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<size_t>(n);
  }
}

void setNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

void appendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// ISO-8859-7 byte -> UTF-8, built from iconv; C1 controls and unassigned
// bytes become U+FFFD so that they show on the screen.
const std::array<std::string, 256>& iso88597Table() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    iconv_t cd = ::iconv_open("UTF-8", "ISO-8859-7");
    if (cd == reinterpret_cast<iconv_t>(-1)) fail("iconv_open ISO-8859-7");
    for (int b = 0; b < 256; ++b) {
      if (b < 0x80) {
        t[b] = std::string(1, static_cast<char>(b));
        continue;
      }
      char in = static_cast<char>(b);
      char out[8];
      char* inp = &in;
      char* outp = out;
      size_t inLeft = 1, outLeft = sizeof out;
      ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (b < 0xA0 || ::iconv(cd, &inp, &inLeft, &outp, &outLeft) ==
                          static_cast<size_t>(-1)) {
        t[b] = "\xEF\xBF\xBD";
      } else {
        t[b] = std::string(out, static_cast<size_t>(outp - out));
      }
    }
    ::iconv_close(cd);
    return t;
  }();
  return table;
}

std::vector<std::string> childEnvironment(const SpawnOptions& options) {
  std::vector<std::string> env;
  env.push_back("PATH=/usr/bin:/bin");
  env.push_back("HOME=/");
  if (!options.term.empty()) env.push_back("TERM=" + options.term);
  env.push_back("LANG=" + options.locale);
  env.push_back("LC_ALL=" + options.locale);
  if (!options.localePath.empty()) {
    env.push_back("LOCPATH=" + options.localePath);
  }
  // Sanitizer settings of the test run reach the program too.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) {
      env.push_back(std::string(name) + "=" + value);
    }
  }
  return env;
}

[[noreturn]] void execProgram(const std::vector<std::string>& command,
                              const std::vector<std::string>& env) {
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

void resetSignals() {
  for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

void closeOtherDescriptors(int keep) {
  long max = ::sysconf(_SC_OPEN_MAX);
  if (max < 0 || max > 65536) max = 65536;
  for (int fd = 3; fd < max; ++fd) {
    if (fd != keep) ::close(fd);
  }
}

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
    resetSignals();
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    closeOtherDescriptors(-1);
    execProgram(command, env);
  }
  if (job < 0) _exit(126);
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
      if (errno == EINTR) continue;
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
    if (e.kind == EventKind::ended) _exit(0);
  }
}

ExitStatus statusFrom(int status, long cpuMicros) {
  ExitStatus s;
  s.exited = WIFEXITED(status);
  s.code = s.exited ? WEXITSTATUS(status) : 0;
  s.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  s.cpuSeconds = static_cast<double>(cpuMicros) / 1e6;
  return s;
}

}  // namespace

int timeScale() { return harnessConfig::timeScale; }

Millis patience() { return Millis(10000) * timeScale(); }

std::string ExitStatus::describe() const {
  std::ostringstream out;
  if (exited) {
    out << "exit status " << code;
  } else {
    out << "killed by signal " << signal << " (" << strsignal(signal) << ")";
  }
  return out.str();
}

int utf8Length(std::string_view text) {
  int n = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

PtySession::PtySession(const SpawnOptions& options)
    : iso88597_(options.outputIso88597),
      rows_(options.rows),
      columns_(options.columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) < 0) {
    fail("openpty");
  }
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  if (options.interruptCharacter != 0) {
    termios modes{};
    ::tcgetattr(slave_, &modes);
    modes.c_cc[VINTR] = options.interruptCharacter;
    ::tcsetattr(slave_, TCSANOW, &modes);
  }
  ::tcgetattr(slave_, &modesBefore_);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) < 0) fail("pipe");
  std::vector<std::string> command{
      options.program.empty() ? harnessConfig::diarkesBinary : options.program};
  command.insert(command.end(), options.arguments.begin(),
                 options.arguments.end());
  auto env = childEnvironment(options);

  leader_ = ::fork();
  if (leader_ < 0) fail("fork");
  if (leader_ == 0) {
    ::close(master_);
    ::close(report[0]);
    runLeader(slave_, report[1], command, env);
  }
  ::close(report[1]);
  events_ = report[0];
  setNonBlocking(events_);
  setNonBlocking(master_);

  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &PtySession::onTerminalReply, this);
  screen_ = vterm_obtain_screen(vterm_);
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.movecursor = &PtySession::onMoveCursor;
    c.settermprop = &PtySession::onTermProp;
    c.bell = &PtySession::onBell;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_reset(screen_, 1);
  lastOutput_ = Clock::now();

  if (!waitFor([this] { return pid_ > 0 || status_.has_value(); })) {
    throw std::runtime_error("the program did not start");
  }
}

PtySession::~PtySession() {
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    auto deadline = Clock::now() + patience();
    while (!status_ && Clock::now() < deadline) pumpOnce(Millis(50));
  }
  if (leader_ > 0) {
    int status;
    ::kill(leader_, SIGKILL);
    ::waitpid(leader_, &status, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
  if (events_ >= 0) ::close(events_);
  if (vterm_) vterm_free(vterm_);
}

int PtySession::onMoveCursor(VTermPos pos, VTermPos, int, void* user) {
  auto* self = static_cast<PtySession*>(user);
  self->cursorRow_ = pos.row + 1;
  self->cursorColumn_ = pos.col + 1;
  return 1;
}

int PtySession::onTermProp(VTermProp prop, VTermValue* val, void* user) {
  auto* self = static_cast<PtySession*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = val->boolean;
  return 1;
}

int PtySession::onBell(void* user) {
  ++static_cast<PtySession*>(user)->bells_;
  return 1;
}

// The emulator's answers to queries (device attributes, cursor position)
// go back to the program, as a terminal's do.
void PtySession::onTerminalReply(const char* bytes, size_t length, void* user) {
  auto* self = static_cast<PtySession*>(user);
  if (self->master_ >= 0) writeAll(self->master_, bytes, length);
}

void PtySession::feed(const char* bytes, size_t length) {
  output_.append(bytes, length);
  lastOutput_ = Clock::now();
  if (!iso88597_) {
    vterm_input_write(vterm_, bytes, length);
    return;
  }
  const auto& table = iso88597Table();
  std::string converted;
  for (size_t i = 0; i < length; ++i) {
    converted += table[static_cast<unsigned char>(bytes[i])];
  }
  vterm_input_write(vterm_, converted.data(), converted.size());
}

void PtySession::readEvents() {
  char buffer[256];
  for (;;) {
    ssize_t n = ::read(events_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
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
        status_ = statusFrom(e.status, e.cpuMicros);
        break;
    }
  }
}

void PtySession::pumpOnce(Millis timeout) {
  pollfd fds[2] = {{events_, POLLIN, 0}, {master_, POLLIN, 0}};
  nfds_t count = master_ >= 0 ? 2 : 1;
  int r = ::poll(fds, count, static_cast<int>(timeout.count()));
  if (r <= 0) return;
  if (fds[0].revents) readEvents();
  if (count == 2 && fds[1].revents) {
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      feed(buffer, static_cast<size_t>(n));
    }
    if (fds[1].revents & (POLLHUP | POLLERR)) {
      // Every slave descriptor is closed: poll would report this at once
      // again and again, so pause instead of spinning.
      if (!(fds[1].revents & POLLIN)) ::poll(nullptr, 0, 5);
    }
  }
}

bool PtySession::send(std::string_view bytes) {
  auto deadline = Clock::now() + patience();
  while (!bytes.empty()) {
    if (master_ < 0 || Clock::now() > deadline) return false;
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    // The input queue is full: let the program read while we read its
    // output.
    pollfd fds[2] = {{master_, POLLIN | POLLOUT, 0}, {events_, POLLIN, 0}};
    if (::poll(fds, 2, 50) > 0) {
      if (fds[1].revents) readEvents();
      if (fds[0].revents & POLLIN) pumpOnce(Millis(0));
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
    if (condition()) return true;
    auto now = Clock::now();
    if (now >= deadline) return false;
    auto left = std::chrono::duration_cast<Millis>(deadline - now);
    pumpOnce(std::min(left, Millis(20)));
  }
}

bool PtySession::waitForText(std::string_view utf8, Millis timeout) {
  return waitFor(
      [&] {
        for (int row = 1; row <= rows_; ++row) {
          if (rowText(row).find(utf8) != std::string::npos) return true;
        }
        return false;
      },
      timeout);
}

bool PtySession::settle(Millis quiet) {
  auto deadline = Clock::now() + patience();
  pumpOnce(Millis(0));
  lastOutput_ = Clock::now();
  while (Clock::now() < deadline) {
    auto sinceOutput = Clock::now() - lastOutput_;
    if (sinceOutput >= quiet) return true;
    pumpOnce(std::chrono::duration_cast<Millis>(quiet - sinceOutput) +
             Millis(1));
  }
  return false;
}

Cell PtySession::cell(int row, int column) const {
  Cell result;
  VTermScreenCell c{};
  VTermPos pos{row - 1, column - 1};
  if (row < 1 || row > rows_ || column < 1 || column > columns_ ||
      !vterm_screen_get_cell(screen_, pos, &c)) {
    result.text.push_back('?');
    return result;
  }
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) {
    appendUtf8(result.text, c.chars[i]);
  }
  if (result.text.empty()) result.text.push_back(' ');
  result.fg = c.fg;
  result.bg = c.bg;
  result.attrs = c.attrs;
  return result;
}

bool PtySession::penIsDefault() const {
  VTermState* state = vterm_obtain_state(vterm_);
  VTermValue value;
  for (VTermAttr attr : {VTERM_ATTR_BOLD, VTERM_ATTR_UNDERLINE,
                         VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE}) {
    vterm_state_get_penattr(state, attr, &value);
    if (attr == VTERM_ATTR_UNDERLINE ? value.number != 0 : value.boolean) {
      return false;
    }
  }
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
  if (!VTERM_COLOR_IS_DEFAULT_FG(&value.color)) return false;
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
  return VTERM_COLOR_IS_DEFAULT_BG(&value.color);
}

bool PtySession::isPaletteColour(const VTermColor& colour, int index) const {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) ||
      VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return false;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx == index;
  VTermState* state = vterm_obtain_state(vterm_);
  VTermColor entry;
  vterm_state_get_palette_color(state, index, &entry);
  vterm_state_convert_color_to_rgb(state, &entry);
  return colour.rgb.red == entry.rgb.red &&
         colour.rgb.green == entry.rgb.green &&
         colour.rgb.blue == entry.rgb.blue;
}

std::string PtySession::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    text += cell(row, column).text;
  }
  return text;
}

std::string PtySession::screenText() const {
  std::ostringstream out;
  out << "cursor " << cursorRow_ << "," << cursorColumn_
      << (cursorVisible_ ? " visible" : " hidden") << "\n";
  for (int row = 1; row <= rows_; ++row) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d|", row);
    out << number << rowText(row) << "|\n";
  }
  return out.str();
}

void PtySession::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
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
  if (pid_ > 0 && !status_) ::kill(pid_, signalNumber);
}

void PtySession::writeAsShell(std::string_view bytes) {
  if (slave_ >= 0) writeAll(slave_, bytes.data(), bytes.size());
}

bool PtySession::waitForStop(Millis timeout) {
  return waitFor([this] { return stopped_ || status_.has_value(); }, timeout) &&
         stopped_;
}

void PtySession::resume() {
  if (pid_ > 0 && !status_) ::kill(-pid_, SIGCONT);
}

std::optional<ExitStatus> PtySession::waitForExit(Millis timeout) {
  waitFor([this] { return status_.has_value(); }, timeout);
  return status_;
}

long PtySession::cpuTicks() const {
  if (pid_ <= 0 || status_) return -1;
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  // The fields after the command name, which is in parentheses and may
  // hold blanks: state is field 3, utime 14 and stime 15.
  auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  long utime = -1, stime = -1;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) utime = std::stol(field);
    if (index == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime < 0 || stime < 0 ? -1 : utime + stime;
}

termios PtySession::currentModes() const {
  termios modes{};
  if (slave_ >= 0) ::tcgetattr(slave_, &modes);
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

PlainRun runWithoutTerminal(const PlainStreams& streams, Millis timeout) {
  PlainRun run;
  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) < 0) {
    fail("openpty");
  }
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  setNonBlocking(master);
  ::tcgetattr(slave, &run.modesBefore);
  int errPipe[2];
  if (::pipe2(errPipe, O_CLOEXEC) < 0) fail("pipe");
  SpawnOptions options;
  options.term = streams.term;
  auto env = childEnvironment(options);
  std::vector<std::string> command{harnessConfig::diarkesBinary};

  pid_t child = ::fork();
  if (child < 0) fail("fork");
  if (child == 0) {
    ::setsid();  // no controlling terminal at all
    int in = streams.stdinPath.empty()
                 ? slave
                 : ::open(streams.stdinPath.c_str(), O_RDONLY | O_NOCTTY);
    int out = streams.stdoutPath.empty()
                  ? slave
                  : ::open(streams.stdoutPath.c_str(),
                           O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0600);
    if (in < 0 || out < 0) _exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(errPipe[1], 2);
    resetSignals();
    closeOtherDescriptors(-1);
    execProgram(command, env);
  }
  ::close(errPipe[1]);
  setNonBlocking(errPipe[0]);

  auto deadline = Clock::now() + timeout;
  int status = 0;
  rusage usage{};
  bool errOpen = true;
  for (;;) {
    pid_t r = ::wait4(child, &status, WNOHANG, &usage);
    pollfd fds[2] = {{errPipe[0], POLLIN, 0}, {master, POLLIN, 0}};
    ::poll(fds, 2, r == child ? 0 : 20);
    char buffer[4096];
    ssize_t n;
    while (errOpen && (n = ::read(errPipe[0], buffer, sizeof buffer)) != 0) {
      if (n < 0) break;
      run.stderrText.append(buffer, static_cast<size_t>(n));
    }
    while ((n = ::read(master, buffer, sizeof buffer)) > 0) {
      run.terminalText.append(buffer, static_cast<size_t>(n));
    }
    if (r == child) {
      run.finished = true;
      break;
    }
    if (Clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
  }
  long micros = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L +
                usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  run.status = statusFrom(status, micros);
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

}  // namespace diarkes::e2e
