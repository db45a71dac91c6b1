// The command line's arguments read in the codeset of the user's locale, so
// that the program reads every argument in UTF-8 whatever the terminal
// typed it in.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace diarkes {

// One argument written in `codeset` (a name iconv knows, as localeCodeset()
// gives it) in UTF-8:
// - under a UTF-8 codeset, the bytes as they are (the command line's own
//   rules settle what is malformed);
// - under any other, each character converted; a byte the codeset leaves
//   undefined, a sequence cut short, and every control character (C0, DEL,
//   C1) become the stand-in U+FFFD, so that nothing is dropped and no
//   control byte comes out that the reader did not see typed as one;
// - under a codeset iconv does not know, ASCII kept and every other byte
//   the stand-in.
std::string argumentAsUtf8(std::string_view argument, std::string_view codeset);

// Each argument of argv (without the program's name) by argumentAsUtf8.
std::vector<std::string> argumentsAsUtf8(std::span<char* const> arguments,
                                         std::string_view codeset);

}  // namespace diarkes
