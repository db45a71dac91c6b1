// The tone player's thread costs a run nothing until it is needed: a run
// that never beeps has one thread only, and the first beep still rings the
// terminal's bell at once.
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e_screens.hpp"
#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

// The threads of the process (/proc/PID/task), or -1 when it is gone.
int threadCount(pid_t pid) {
  DIR* tasks = opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
  if (tasks == nullptr) {
    return -1;
  }
  int count = 0;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] != '.') {
      ++count;
    }
  }
  closedir(tasks);
  return count;
}

TEST(ToneThread, RunWithoutBeepHasOneThreadAndTheFirstBeepRingsAtOnce) {
  PtySession session;
  ASSERT_EQ(waitForScreen(session, startScreen()), "");
  EXPECT_EQ(threadCount(session.pid()), 1) << "at the start screen";

  ASSERT_TRUE(showMarch1924(session));
  EXPECT_EQ(threadCount(session.pid()), 1) << "in the month view";
  EXPECT_EQ(session.bells(), 0);

  // A key without a meaning in the month view beeps. The bell rings when
  // the tone starts, within a tick of the key; the bound here is the tone's
  // own length (0.247 s), so that a bell rung only when the tone ends, or a
  // player that starts late, fails without the test depending on the
  // machine's load for a tick's precision.
  auto sent = std::chrono::steady_clock::now();
  ASSERT_TRUE(session.send("x"));
  ASSERT_TRUE(session.waitFor([&] { return session.bells() > 0; }))
      << "the first beep did not ring the bell";
  auto rang = std::chrono::steady_clock::now();
  EXPECT_LT(rang - sent, Millis(247) * timeScale());
  EXPECT_EQ(session.bells(), 1);
  EXPECT_EQ(threadCount(session.pid()), 2) << "the player's thread";

  // In the month view the interrupt takes effect at the next key.
  ASSERT_TRUE(session.sendInterrupt());
  ASSERT_TRUE(session.send("+"));
  auto status = session.waitForExit();
  ASSERT_TRUE(status) << "the interrupt key did not end the run";
  EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
}

}  // namespace
}  // namespace diarkes::e2e
