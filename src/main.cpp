// diarkes: a perpetual Julian and Gregorian calendar for the terminal.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command_line.hpp"
#include "console/tone.hpp"
#include "screens/fixed_screens.hpp"
#include "screens/flow.hpp"
#include "terminal/tty_terminal.hpp"
#include "text/argument_text.hpp"
#include "text/cp737.hpp"
#include "text/shown_text.hpp"
#include "text/text_encoding.hpp"

namespace {

// Status when the printed answer could not be written out whole.
constexpr int exitWriteFailed = 1;
// Status when the memory ran out.
constexpr int exitOutOfMemory = 1;
// The status of an end by SIGPIPE, should raising it return.
constexpr int exitReaderGone = 128 + SIGPIPE;

// Standard output as the answer is written to it: the reason the first
// write that failed gave (errno), 0 while none has.
struct AnswerStream {
  std::FILE* stream = stdout;
  int failure = 0;

  void write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() &&
        failure == 0) {
      failure = errno != 0 ? errno : EIO;
    }
  }
  // Writes out what the stream holds; false when any write failed.
  bool finish() {
    if (std::fflush(stream) != 0 && failure == 0) {
      failure = errno != 0 ? errno : EIO;
    }
    return failure == 0 && std::ferror(stream) == 0;
  }
};

// UTF-8 text in the locale's encoding; "\n" ends a line, every other
// control character is shown as "?", and a letter the encoding lacks as the
// closest one it has. The bytes are the text itself when they are the
// same (a UTF-8 locale and no control character), else held in `held`.
std::string_view encoded(std::string_view utf8Text,
                         const diarkes::TextEncoding& encoding,
                         std::string& held) {
  if (encoding.passesAsIs(utf8Text)) {
    return utf8Text;
  }
  held = encoding.textBytes(utf8Text);
  return held;
}

void writeText(std::FILE* stream, std::string_view utf8Text,
               const diarkes::TextEncoding& encoding) {
  std::string held;
  const std::string_view bytes = encoded(utf8Text, encoding, held);
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

// Writes the answer, its marked stretches in reverse video when standard
// output is a terminal that has it; plain text otherwise.
void writeAnswer(const diarkes::CommandOutcome& outcome,
                 const diarkes::TextEncoding& encoding, AnswerStream& out) {
  const auto video = outcome.marks.empty()
                         ? std::nullopt
                         : diarkes::reverseVideoFor(fileno(stdout));
  std::string held;
  if (!video) {
    out.write(encoded(outcome.out, encoding, held));
    return;
  }
  const std::string_view text = outcome.out;
  std::size_t at = 0;
  for (const diarkes::Mark& mark : outcome.marks) {
    out.write(encoded(text.substr(at, mark.offset - at), encoding, held));
    out.write(video->on);
    out.write(encoded(text.substr(mark.offset, mark.length), encoding, held));
    out.write(video->off);
    at = mark.offset + mark.length;
  }
  out.write(encoded(text.substr(at), encoding, held));
}

// A message of the program's own on standard error: "diarkes: " and the
// text (code page 737), one line.
void writeMessage(std::string_view cp737Text,
                  const diarkes::TextEncoding& encoding) {
  writeText(stderr,
            diarkes::utf8FromCp737("diarkes: " + std::string(cp737Text) + "\n"),
            encoding);
}

// Writes a command-line answer (and what it says on standard error) in the
// locale's encoding; its exit status. A reader that has gone (a closed pipe)
// ends the answer as it ends cal and the GNU tools: quietly, by SIGPIPE.
int writeOutcome(const diarkes::CommandOutcome& outcome,
                 const diarkes::TextEncoding& encoding) {
  // A closed pipe shows as EPIPE at the write that meets it, so that what
  // was written before it is flushed and the end is the same for every
  // answer; the signal is raised then.
  std::signal(SIGPIPE, SIG_IGN);
  AnswerStream out;
  int status = outcome.exitStatus;
  std::string err = outcome.err;
  if (outcome.streamed) {
    std::string held;
    diarkes::StreamedEnd end = outcome.streamed([&](std::string_view piece) {
      out.write(outcome.streamedBytes ? piece : encoded(piece, encoding, held));
      return out.failure == 0;
    });
    status = end.exitStatus;
    err = std::move(end.err);
  } else {
    writeAnswer(outcome, encoding, out);
  }
  // What the answer says on standard error follows its output, unless
  // that output could not be written: then the failure is all there is
  // to say.
  if (out.finish()) {
    writeText(stderr, err, encoding);
    return status;
  }
  if (out.failure == EPIPE) {
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    return exitReaderGone;
  }
  writeText(stderr,
            "diarkes: stdout: σφάλμα εγγραφής / write error: " +
                diarkes::shownUtf8Text(std::strerror(out.failure)) + "\n",
            encoding);
  return exitWriteFailed;
}

// The arguments in UTF-8, read in the locale's codeset (a Greek legacy
// locale types them in ISO-8859-7 or CP737).
// The locale's codeset, read once, and only when arguments or an answer
// need it: the interactive program's back end reads it for itself.
class LocaleCodeset {
 public:
  const std::string& get() {
    if (!codeset_) {
      codeset_ = diarkes::localeCodeset();
    }
    return *codeset_;
  }

 private:
  std::optional<std::string> codeset_;
};

std::vector<std::string> utf8Arguments(int argc, char** argv,
                                       LocaleCodeset& codeset) {
  if (argc <= 1) {
    return {};
  }
  return diarkes::argumentsAsUtf8({argv + 1, argv + argc}, codeset.get());
}

int run(int argc, char** argv) {
  LocaleCodeset codeset;
  const std::vector<std::string> utf8 = utf8Arguments(argc, argv, codeset);
  const std::vector<std::string_view> arguments(utf8.begin(), utf8.end());
  // Arguments are answered before any terminal is opened, so that they work
  // in pipes and scripts; without arguments and with standard output not a
  // terminal, this month is printed.
  // The clock is read only for an answer that shows today: the interactive
  // program needs no date.
  const bool outputIsTerminal = isatty(STDOUT_FILENO) == 1;
  const diarkes::CommandContext context =
      diarkes::programContext(DIARKES_VERSION, outputIsTerminal);
  if (const auto outcome = diarkes::runCommandLine(arguments, context)) {
    return writeOutcome(*outcome,
                        diarkes::TextEncoding::forCodeset(codeset.get()));
  }
  std::string error;
  auto terminal = diarkes::openTerminal(diarkes::smallWindowNotice, error);
  if (!terminal) {
    writeMessage(error, diarkes::localeEncoding());
    return diarkes::exitNoTerminal;
  }
  diarkes::SteadyToneClock clock;
  diarkes::runFlow(*terminal, clock);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Out of memory: one line, and a failure, whatever was written before.
    // What was being built has been given back by now; should even the
    // line's encoding run out, it is written as it stands.
    constexpr std::string_view message =
        "diarkes: η μνήμη εξαντλήθηκε / out of memory\n";
    try {
      writeText(stderr, message, diarkes::localeEncoding());
    } catch (const std::bad_alloc&) {
      std::fwrite(message.data(), 1, message.size(), stderr);
    }
    return exitOutOfMemory;
  }
}
