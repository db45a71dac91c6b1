// Opening the terminal: refused, with its reason, where there is none.
#include "terminal/tty_terminal.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace diarkes {
namespace {

TEST(OpenTerminal, RefusesWhenStandardInputIsNoTerminal) {
  const int savedInput = dup(STDIN_FILENO);
  ASSERT_GE(savedInput, 0);
  const int null = open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  ASSERT_EQ(dup2(null, STDIN_FILENO), STDIN_FILENO);
  close(null);
  std::string error;
  auto terminal = openTerminal("", error);
  dup2(savedInput, STDIN_FILENO);
  close(savedInput);
  EXPECT_EQ(terminal, nullptr);
  EXPECT_NE(error.find("not a terminal"), std::string::npos) << error;
}

}  // namespace
}  // namespace diarkes
