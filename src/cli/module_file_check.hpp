// A check of a module's file before it is loaded: the dynamic loader maps
// its segments as the ELF headers say, and a segment that lies past the end
// of a file cut short (an interrupted copy, a full disk) ends the program
// with SIGBUS the first time it is touched. The check reads the headers
// and refuses such a file, so that a broken module is reported as a
// missing one is.
#pragma once

#include <string>
#include <string_view>

namespace diarkes {

enum class ModuleFileFault {
  None,               // a complete shared object of this machine
  Unreadable,         // cannot be opened, stat()ed or read
  NotRegularFile,     // a folder, a device, a pipe
  TooShort,           // shorter than an ELF header
  NotElf,             // no ELF magic, or an ELF version this is not
  WrongClass,         // 32-bit on a 64-bit machine, or the other way
  WrongByteOrder,     // the other byte order
  WrongMachine,       // another processor's code
  NotSharedObject,    // an executable, an object file, a core file
  BadHeaderTables,    // header entries of a size this is not
  NoLoadableSegment,  // no PT_LOAD segment
  HeadersPastEnd,     // the program or section headers past the end
  SegmentPastEnd,     // a segment's bytes past the end
};

// The check of the file open on fd, read with pread (its offset is left
// as it was).
ModuleFileFault moduleFileFault(int fd);

// The check of the file at path.
ModuleFileFault moduleFileFault(const std::string& path);

// A few words in English for a fault, as the loader's own messages are:
// "file cut short: a segment lies past its end".
std::string_view describeModuleFileFault(ModuleFileFault fault);

}  // namespace diarkes
