// Line input, key polling, the warning tone and the end of a run. Every wait
// for a key presents the screen model first, so what was drawn is visible.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace diarkes {

namespace {

constexpr unsigned char deleteCode = 127;
constexpr std::size_t lineLimit = 255;

bool isErase(Key key) {
  return key == keys::backspace || key == keys::leftArrow;
}

// One cell left: from column 1 to column 80 of the row above, not at all
// from row 1, column 1. A waiting wrap is undone instead, since the cursor
// still stands on the cell of the last character.
void cursorLeft(ScreenModel& screen) {
  if (screen.wrapPending) {
    screen.wrapPending = false;
  } else if (screen.cursorColumn > 1) {
    --screen.cursorColumn;
  } else if (screen.cursorRow > 1) {
    --screen.cursorRow;
    screen.cursorColumn = screenColumns;
  }
}

void eraseLastCharacter(Console& console) {
  cursorLeft(console.screen);
  writeCharacters(console, " ");
  cursorLeft(console.screen);
}

// The cell that shows a typed code: control codes (and a key without a
// character, code 0) keep their code in the line but show as a blank, so
// no control byte ever reaches the screen.
char echoOf(unsigned char code) {
  return code < 32 || code == deleteCode ? ' ' : static_cast<char>(code);
}

// Blocks until a key is typed, ending the run on the interrupt.
Key nextLineKey(Console& console) {
  for (;;) {
    const std::optional<Key> key =
        console.terminal.waitForKey(console.screen, WakeOn::keyOrInterrupt);
    checkBreak(console);
    if (key) {
      return *key;
    }
  }
}

}  // namespace

std::string readLine(Console& console, std::string_view prompt,
                     bool questionMark) {
  writeCharacters(console, prompt);
  if (questionMark) {
    writeCharacters(console, "? ");
  }
  console.screen.cursorVisible = true;
  std::string line;
  for (;;) {
    const Key key = nextLineKey(console);
    if (key == keys::enter) {
      break;
    }
    if (isErase(key)) {
      if (!line.empty()) {
        line.pop_back();
        eraseLastCharacter(console);
      }
    } else if (key == keys::escape) {
      while (!line.empty()) {
        line.pop_back();
        eraseLastCharacter(console);
      }
    } else if (line.size() < lineLimit) {
      line += static_cast<char>(key.code);
      writeCharacters(console, std::string(1, echoOf(key.code)));
    }
  }
  console.screen.cursorVisible = false;
  newLine(console);
  return line;
}

std::optional<Key> pollKey(Console& console) {
  const std::optional<Key> key = console.terminal.takeKey();
  if (key) {
    checkBreak(console);
  }
  return key;
}

Key waitForKey(Console& console) {
  for (;;) {
    // The interrupt takes effect at the next key.
    const std::optional<Key> key =
        console.terminal.waitForKey(console.screen, WakeOn::keyOnly);
    checkBreak(console);
    if (key) {
      return *key;
    }
  }
}

void beep(Console& console) { console.tones.enqueue(warningTone); }

void checkBreak(Console& console) {
  if (!console.terminal.breakRequested()) {
    return;
  }
  while (console.terminal.takeKey()) {
  }
  endRun(console);
}

void endRun(Console& console) {
  console.terminal.waitForTones(console.tones);
  console.screen.cursorVisible = true;
  console.terminal.endRun(console.screen);
  // The terminal's endRun never returns; a virtual call hides that from
  // the compiler.
  std::abort();
}

}  // namespace diarkes
