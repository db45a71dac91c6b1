// The start screen of the program named by DIARKES_UNPACKED_BINARY (the one
// unpacked from the Debian package), seen in a terminal emulator exactly as
// the end-to-end tests see the built one, and ended by the interrupt key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e_screens.hpp"
#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

TEST(UnpackedPackage, ShowsTheStartScreenAndEndsByInterrupt) {
  const char* binary = std::getenv("DIARKES_UNPACKED_BINARY");
  ASSERT_NE(binary, nullptr) << "DIARKES_UNPACKED_BINARY is not set";
  SpawnOptions options;
  options.program = binary;
  PtySession session(options);
  EXPECT_EQ(waitForScreen(session, startScreen()), "");
  ASSERT_TRUE(session.sendInterrupt());
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
  EXPECT_EQ(describeRawControlBytes(session.output()), "");
}

}  // namespace
}  // namespace diarkes::e2e
