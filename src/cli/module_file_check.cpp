#include "cli/module_file_check.hpp"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace diarkes {

namespace {

// This machine's ELF: the class and byte order the program itself was
// built for, and its processor where the build knows its number.
#if __SIZEOF_POINTER__ == 8
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
using Shdr = Elf64_Shdr;
constexpr unsigned char hostClass = ELFCLASS64;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
using Shdr = Elf32_Shdr;
constexpr unsigned char hostClass = ELFCLASS32;
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char hostByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char hostByteOrder = ELFDATA2MSB;
#endif

// 0 where the build does not know the processor: then it is not checked.
constexpr unsigned hostMachine =
#if defined(__x86_64__)
    EM_X86_64;
#elif defined(__aarch64__)
    EM_AARCH64;
#elif defined(__i386__)
    EM_386;
#elif defined(__arm__)
    EM_ARM;
#elif defined(__riscv)
    EM_RISCV;
#elif defined(__powerpc64__)
    EM_PPC64;
#elif defined(__powerpc__)
    EM_PPC;
#elif defined(__s390__)
    EM_S390;
#elif defined(__mips__)
    EM_MIPS;
#else
    0;
#endif

// True when [offset, offset + length) lies within a file of fileSize bytes,
// without overflow whatever the header says.
bool fits(std::uint64_t offset, std::uint64_t length, std::uint64_t fileSize) {
  return offset <= fileSize && length <= fileSize - offset;
}

// Reads exactly size bytes at offset.
bool readAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
  auto* bytes = static_cast<unsigned char*>(into);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got =
        pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (got <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// The ELF header's own fields.
ModuleFileFault headerFault(const Ehdr& header) {
  const unsigned char* ident = header.e_ident;
  if (ident[EI_MAG0] != ELFMAG0 || ident[EI_MAG1] != ELFMAG1 ||
      ident[EI_MAG2] != ELFMAG2 || ident[EI_MAG3] != ELFMAG3 ||
      ident[EI_VERSION] != EV_CURRENT) {
    return ModuleFileFault::NotElf;
  }
  if (ident[EI_CLASS] != hostClass) {
    return ModuleFileFault::WrongClass;
  }
  if (ident[EI_DATA] != hostByteOrder) {
    return ModuleFileFault::WrongByteOrder;
  }
  if (header.e_version != EV_CURRENT) {
    return ModuleFileFault::NotElf;
  }
  if (header.e_type != ET_DYN) {
    return ModuleFileFault::NotSharedObject;
  }
  if (hostMachine != 0 && header.e_machine != hostMachine) {
    return ModuleFileFault::WrongMachine;
  }
  if (header.e_ehsize != sizeof(Ehdr) || header.e_phentsize != sizeof(Phdr) ||
      header.e_phnum == 0 || header.e_phnum == PN_XNUM) {
    return ModuleFileFault::BadHeaderTables;
  }
  return ModuleFileFault::None;
}

// The section header table, when there is one; its count is in the first
// entry's sh_size when e_shnum is 0 (more sections than the field holds).
ModuleFileFault sectionTableFault(int fd, const Ehdr& header,
                                  std::uint64_t fileSize) {
  if (header.e_shoff == 0) {
    return header.e_shnum == 0 ? ModuleFileFault::None
                               : ModuleFileFault::BadHeaderTables;
  }
  if (header.e_shentsize != sizeof(Shdr)) {
    return ModuleFileFault::BadHeaderTables;
  }
  if (!fits(header.e_shoff, sizeof(Shdr), fileSize)) {
    return ModuleFileFault::HeadersPastEnd;
  }
  std::uint64_t count = header.e_shnum;
  if (count == 0) {
    Shdr first{};
    if (!readAt(fd, &first, sizeof first, header.e_shoff)) {
      return ModuleFileFault::Unreadable;
    }
    count = first.sh_size;
  }
  if (count > fileSize / sizeof(Shdr) ||
      !fits(header.e_shoff, count * sizeof(Shdr), fileSize)) {
    return ModuleFileFault::HeadersPastEnd;
  }
  return ModuleFileFault::None;
}

// The program headers: each segment's bytes in the file, and at least one
// segment to load.
ModuleFileFault segmentFault(int fd, const Ehdr& header,
                             std::uint64_t fileSize) {
  std::vector<Phdr> segments(header.e_phnum);
  if (!readAt(fd, segments.data(), segments.size() * sizeof(Phdr),
              header.e_phoff)) {
    return ModuleFileFault::Unreadable;
  }
  bool loadable = false;
  for (const Phdr& segment : segments) {
    // A segment of no file bytes (the stack's, a zero-filled one) maps
    // nothing from the file.
    if (segment.p_filesz != 0 &&
        !fits(segment.p_offset, segment.p_filesz, fileSize)) {
      return ModuleFileFault::SegmentPastEnd;
    }
    loadable = loadable || segment.p_type == PT_LOAD;
  }
  return loadable ? ModuleFileFault::None : ModuleFileFault::NoLoadableSegment;
}

}  // namespace

ModuleFileFault moduleFileFault(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    return ModuleFileFault::Unreadable;
  }
  if (!S_ISREG(status.st_mode)) {
    return ModuleFileFault::NotRegularFile;
  }
  const auto fileSize = static_cast<std::uint64_t>(status.st_size);
  Ehdr header{};
  if (fileSize < sizeof header) {
    return ModuleFileFault::TooShort;
  }
  if (!readAt(fd, &header, sizeof header, 0)) {
    return ModuleFileFault::Unreadable;
  }
  if (const ModuleFileFault fault = headerFault(header);
      fault != ModuleFileFault::None) {
    return fault;
  }
  if (!fits(header.e_phoff,
            static_cast<std::uint64_t>(header.e_phnum) * sizeof(Phdr),
            fileSize)) {
    return ModuleFileFault::HeadersPastEnd;
  }
  if (const ModuleFileFault fault = segmentFault(fd, header, fileSize);
      fault != ModuleFileFault::None) {
    return fault;
  }
  return sectionTableFault(fd, header, fileSize);
}

ModuleFileFault moduleFileFault(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    return ModuleFileFault::Unreadable;
  }
  const ModuleFileFault fault = moduleFileFault(fd);
  close(fd);
  return fault;
}

std::string_view describeModuleFileFault(ModuleFileFault fault) {
  switch (fault) {
    case ModuleFileFault::None:
      return "a complete shared object";
    case ModuleFileFault::Unreadable:
      return "cannot be read";
    case ModuleFileFault::NotRegularFile:
      return "not a regular file";
    case ModuleFileFault::TooShort:
      return "file too short to be a shared object";
    case ModuleFileFault::NotElf:
      return "not an ELF file";
    case ModuleFileFault::WrongClass:
      return "wrong ELF class (32-bit or 64-bit)";
    case ModuleFileFault::WrongByteOrder:
      return "wrong byte order";
    case ModuleFileFault::WrongMachine:
      return "built for another machine";
    case ModuleFileFault::NotSharedObject:
      return "not a shared object";
    case ModuleFileFault::BadHeaderTables:
      return "malformed ELF header tables";
    case ModuleFileFault::NoLoadableSegment:
      return "no loadable segment";
    case ModuleFileFault::HeadersPastEnd:
      return "file cut short: its ELF headers lie past its end";
    case ModuleFileFault::SegmentPastEnd:
      return "file cut short: a segment lies past its end";
  }
  return "unknown fault";
}

}  // namespace diarkes
