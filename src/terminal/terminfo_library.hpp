// The terminfo library, loaded (dlopen) the first time a terminal's entry
// is read, so that the command line's answers, which read no terminfo,
// neither map nor relocate it at start.
#pragma once

struct term;  // <term.h>'s TERMINAL

namespace diarkes {

// The library's calls the back end makes, and its current terminal
// (cur_term), through which <term.h>'s capability names read the entry.
struct TerminfoLibrary {
  int (*setupterm)(const char* type, int fd, int* result);
  int (*delCurterm)(term* terminal);
  char* (*tiparm)(const char* capability, ...);
  term** currentTerminal;
};

// The library, loaded on the first call and kept to the end of the run;
// nullptr when it cannot be loaded or lacks one of the calls.
const TerminfoLibrary* terminfoLibrary();

// The file name (soname) the library is loaded by, for messages.
const char* terminfoLibraryName();

}  // namespace diarkes
