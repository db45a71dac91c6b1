// The writes of the terminal session on a real pseudo-terminal whose output
// is stopped: they wait while the terminal takes nothing, but a deadline
// holds whatever the description's flags.
#include "terminal/tty_session.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/pty_harness.hpp"

namespace diarkes {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class StoppedTerminal : public ::testing::Test {
 protected:
  StoppedTerminal() : pty_(harness::openPseudoTerminal(25, 80)) {
    termios modes{};
    tcgetattr(pty_.slave, &modes);
    cfmakeraw(&modes);
    tcsetattr(pty_.slave, TCSANOW, &modes);
    tcflow(pty_.slave, TCOOFF);
  }
  ~StoppedTerminal() override {
    close(pty_.master);
    close(pty_.slave);
  }

  // Everything the master has to read now.
  std::string readMaster() {
    std::string text;
    char buffer[4096];
    for (;;) {
      pollfd ready{pty_.master, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) {
        return text;
      }
      const ssize_t count = read(pty_.master, buffer, sizeof buffer);
      if (count <= 0) {
        return text;
      }
      text.append(buffer, static_cast<std::size_t>(count));
    }
  }

  harness::PseudoTerminal pty_;
};

// Standard output's description is blocking; a plain write would wait for
// ever. The deadline holds, and the flags are as they were afterwards.
TEST_F(StoppedTerminal, ADeadlineHoldsOnABlockingDescription) {
  const int flagsBefore = fcntl(pty_.slave, F_GETFL);
  ASSERT_EQ(flagsBefore & O_NONBLOCK, 0);
  const auto started = Clock::now();
  EXPECT_EQ(writeAll(pty_.slave, std::string(2000, 'x'),
                     Clock::now() + milliseconds(100), false),
            Written::cut);
  EXPECT_LT(Clock::now() - started, milliseconds(2000));
  EXPECT_EQ(fcntl(pty_.slave, F_GETFL), flagsBefore);
}

// A description left non-blocking: EAGAIN means wait, and every byte
// arrives once output flows again.
TEST_F(StoppedTerminal, EagainIsWaitedOutWithoutADeadline) {
  fcntl(pty_.slave, F_SETFL, fcntl(pty_.slave, F_GETFL) | O_NONBLOCK);
  std::thread restart([this] {
    std::this_thread::sleep_for(milliseconds(300));
    tcflow(pty_.slave, TCOON);
  });
  const std::string bytes(3000, 'y');
  EXPECT_EQ(writeAll(pty_.slave, bytes, std::nullopt, false), Written::all);
  restart.join();
  EXPECT_EQ(readMaster(), bytes);
}

// The terminal hung up while the write waited: lost, not a wait for ever.
TEST_F(StoppedTerminal, AHangUpIsALostTerminal) {
  close(pty_.master);
  pty_.master = open("/dev/null", O_RDONLY);
  EXPECT_EQ(writeAll(pty_.slave, "z", std::nullopt, false), Written::lost);
}

}  // namespace
}  // namespace diarkes
