// The input loop fed through a pipe, as the terminal's input would be. Keys
// typed before the program set its modes: the bytes that waited then are
// read as typed under the modes they arrived in, the bytes after them as
// they come. And a terminal that goes away is reported to the caller, never
// acted on by the loop.
#include "terminal/input_loop.hpp"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "text/text_encoding.hpp"

namespace diarkes {
namespace {

struct TypedAheadCase {
  const char* name;
  tcflag_t inputFlags;    // of the modes the early bytes arrived under
  std::size_t waiting;    // how many bytes waited when the modes were set
  std::string bytes;      // everything read
  std::vector<int> keys;  // the key codes that come out

  friend void PrintTo(const TypedAheadCase& c, std::ostream* out) {
    *out << c.name;
  }
};

class TypedAheadBytes : public ::testing::TestWithParam<TypedAheadCase> {};

TEST_P(TypedAheadBytes, AreReadAsTyped) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string& bytes = GetParam().bytes;
  ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()),
            static_cast<ssize_t>(bytes.size()));
  InputLoop input(ends[0], KeyDecoder({}, 127, TextEncoding::utf8()));
  TypedAhead typedAhead;
  typedAhead.count = GetParam().waiting;
  typedAhead.modes.c_iflag = GetParam().inputFlags;
  input.noteTypedAhead(typedAhead);

  std::vector<int> keys;
  while (input.keyWaiting()) {
    const InputEvent event = input.takeKey();
    ASSERT_NE(event.kind, InputEvent::Kind::terminalLost);
    if (event.kind != InputEvent::Kind::key) {
      break;
    }
    keys.push_back(event.key.code);
  }
  EXPECT_EQ(keys, GetParam().keys);
  close(ends[0]);
  close(ends[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TypedAheadBytes,
    ::testing::Values(
        // The shell's line mode: Enter arrived as a line feed.
        TypedAheadCase{
            "IcrnlEnterIsEnter", ICRNL, 4, "\n3\n\n", {13, '3', 13, 13}},
        // Only the bytes that waited; a line feed typed later is Ctrl+J.
        TypedAheadCase{
            "OnlyTheBytesThatWaited", ICRNL, 2, "\n3\n", {13, '3', 10}},
        // INLCR made a typed line feed a carriage return; where Enter could
        // not have arrived as one, a carriage return is that line feed.
        TypedAheadCase{
            "InlcrIgncrLineFeedIsLineFeed", INLCR | IGNCR, 1, "\r", {10}},
        // stty inlcr -icrnl: Enter arrived as itself, and a carriage return
        // is Enter, as it is when typed live.
        TypedAheadCase{"InlcrWithoutIcrnlEnterIsEnter",
                       INLCR,
                       10,
                       "\r3\r2000\r",
                       {13, '3', 13, '2', '0', '0', '0', 13}},
        TypedAheadCase{"BothSwapped", ICRNL | INLCR, 2, "\n\r", {13, 10}},
        // IGNCR dropped Enter altogether: a line feed was typed as one.
        TypedAheadCase{"IgncrLineFeedStays", ICRNL | IGNCR, 1, "\n", {10}},
        TypedAheadCase{"RawModesChangeNothing", 0, 2, "\n\r", {10, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

// The loop reports a hangup as an event instead of ending the process; the
// key read before it is taken first.
TEST(InputLoop, ReportsTheKeySentAndThenALostTerminal) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "3", 1), 1);
  close(ends[1]);
  InputLoop input(ends[0], KeyDecoder({}, 127, TextEncoding::utf8()));
  using Kind = InputEvent::Kind;
  ASSERT_EQ(input.waitFor(WakeOn::keyOnly, false).kind, Kind::key);
  const InputEvent digit = input.takeKey();
  ASSERT_EQ(digit.kind, Kind::key);
  EXPECT_EQ(digit.key, characterKey('3'));
  EXPECT_EQ(input.waitFor(WakeOn::keyOnly, false).kind, Kind::terminalLost);
  EXPECT_EQ(input.takeKey().kind, Kind::terminalLost);
  close(ends[0]);
}

}  // namespace
}  // namespace diarkes
