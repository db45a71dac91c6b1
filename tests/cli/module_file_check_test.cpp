/*
 * Damages copies of the built module, one way at a time, and holds the fault reported for each to
 * the one expected. The module is read into a byte vector, a change edits that vector's length or
 * its ELF header and program headers, and the result is written to a temporary folder and checked
 * by path or through a descriptor. The edits go through the header tables, so they need a vector
 * that still holds them whole. The last tests lay the program out beside a whole or a cut module
 * and run it, holding its exit status and its output.
 */
#include "cli/module_file_check.hpp"

#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "support/child_process.hpp"

namespace diarkes {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

Bytes readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeWhole(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Copied out with memcpy because a char buffer promises no alignment for an Elf64_Ehdr. No length
// is checked, so the vector must hold at least the 64 bytes of the header.
Elf64_Ehdr headerOf(const Bytes& file) {
  Elf64_Ehdr header{};
  std::memcpy(&header, file.data(), sizeof header);
  return header;
}

void setHeader(Bytes& file, const Elf64_Ehdr& header) {
  std::memcpy(file.data(), &header, sizeof header);
}

// Each program header changed by change, in place.
void forEachSegment(Bytes& file,
                    const std::function<void(Elf64_Phdr&)>& change) {
  const Elf64_Ehdr header = headerOf(file);
  for (std::size_t k = 0; k < header.e_phnum; ++k) {
    Elf64_Phdr segment{};
    // Entries are stepped by the size of Elf64_Phdr, 56 bytes, and not by e_phentsize: with
    // e_phoff 64, entry 2 starts at 64 + 2 * 56 = 176.
    char* at = file.data() + header.e_phoff + k * sizeof segment;
    std::memcpy(&segment, at, sizeof segment);
    change(segment);
    // Written back even when change only reads, which is why lastLoadEnd takes a vector it can
    // write to and still leaves the bytes as they were.
    std::memcpy(at, &segment, sizeof segment);
  }
}

// Where the PT_LOAD segment that ends last in the file ends: what follows
// (symbols, debug sections, the section headers) is never loaded.
std::uint64_t lastLoadEnd(Bytes& file) {
  std::uint64_t lastEnd = 0;
  forEachSegment(file, [&](Elf64_Phdr& s) {
    if (s.p_type == PT_LOAD) {
      // Segments at offset 0 with 4096 bytes and at 8192 with 768 give max(4096, 8960) = 8960.
      // p_filesz counts, not p_memsz, since zero-filled memory takes no room in the file.
      lastEnd = std::max(lastEnd, s.p_offset + s.p_filesz);
    }
  });
  return lastEnd;
}

// The PT_LOAD segment that ends last in the file, changed by change.
void changeLastLoad(Bytes& file,
                    const std::function<void(Elf64_Phdr&)>& change) {
  // Measured before the walk, because change may move the very end that picks out the segment.
  const std::uint64_t lastEnd = lastLoadEnd(file);
  forEachSegment(file, [&](Elf64_Phdr& s) {
    if (s.p_type == PT_LOAD && s.p_offset + s.p_filesz == lastEnd) {
      change(s);
    }
  });
}

// gtest builds a new fixture for each test, so each has its own folder and its own reading of the
// module, and TearDown also removes the folder after a failed assertion.
class ModuleFileCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp puts the folder's real name in place of the X's.
    char folder[] = "/tmp/diarkes-module-check-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    module_ = readWhole(DIARKES_MODULE_FILE);
    // Above 12288 bytes, both a cut to 4096 bytes and a cut to half, over 6144, take a real part
    // of the module away.
    ASSERT_GT(module_.size(), 3U * 4096U);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // An earlier file of the same name is truncated first, so a shorter fixture keeps no tail of a
  // longer one.
  fs::path fixture(const std::string& name, const Bytes& bytes) const {
    const fs::path path = folder_ / name;
    writeWhole(path, bytes);
    return path;
  }

  fs::path folder_;
  Bytes module_;
};

struct Case {
  const char* name;
  std::function<void(Bytes&)> change;
  ModuleFileFault fault;
};

TEST_F(ModuleFileCheck, CopiesOfTheBuiltModule) {
  using F = ModuleFileFault;
  // 2^64 - 9: adding a size of 9 or more wraps round to a small number, so a check that merely
  // compared offset plus size with the file's length would accept it.
  constexpr auto far = std::numeric_limits<std::uint64_t>::max() - 8;
  // Turns a change of the ELF header into a change of the file's bytes. The change is captured by
  // value because the returned lambda outlives this call.
  const auto header = [](auto change) {
    return [change](Bytes& file) {
      Elf64_Ehdr h = headerOf(file);
      change(h);
      setHeader(file, h);
    };
  };
  // A file cut inside its loaded part has lost its section headers too, and the segment is the
  // fault expected; HeadersPastEnd is expected once the segments are whole.
  const Case cases[] = {
      {"whole", [](Bytes&) {}, F::None},
      {"first 4 KiB", [](Bytes& f) { f.resize(4096); }, F::SegmentPastEnd},
      {"half of what is loaded", [](Bytes& f) { f.resize(lastLoadEnd(f) / 2); },
       F::SegmentPastEnd},
      {"one byte short of what is loaded",
       [](Bytes& f) { f.resize(lastLoadEnd(f) - 1); }, F::SegmentPastEnd},
      {"one byte short of its sections",
       [](Bytes& f) { f.resize(f.size() - 1); }, F::HeadersPastEnd},
      {"a segment's offset past the end",
       [](Bytes& f) {
         changeLastLoad(f, [&f](Elf64_Phdr& s) { s.p_offset = f.size(); });
       },
       F::SegmentPastEnd},
      {"a segment's offset that overflows",
       [&](Bytes& f) {
         changeLastLoad(f, [&](Elf64_Phdr& s) { s.p_offset = far; });
       },
       F::SegmentPastEnd},
      {"a segment's size past the end",
       [](Bytes& f) {
         // The segment ends exactly one byte past the file: with 20000 bytes and offset 12000 the
         // size becomes 8001 and the end 20001.
         changeLastLoad(f, [&f](Elf64_Phdr& s) {
           s.p_filesz = f.size() - s.p_offset + 1;
         });
       },
       F::SegmentPastEnd},
      {"no loadable segment",
       [](Bytes& f) {
         // The entries stay in the table, so e_phnum still holds and only their type is at fault.
         forEachSegment(f, [](Elf64_Phdr& s) {
           s.p_type = s.p_type == PT_LOAD ? PT_NULL : s.p_type;
         });
       },
       F::NoLoadableSegment},
      {"program headers past the end",
       header([&](Elf64_Ehdr& h) { h.e_phoff = far; }), F::HeadersPastEnd},
      {"section headers past the end",
       header([](Elf64_Ehdr& h) { h.e_shoff += 64 * 1024; }),
       F::HeadersPastEnd},
      {"no section headers",
       header([](Elf64_Ehdr& h) { h.e_shoff = h.e_shnum = h.e_shstrndx = 0; }),
       F::None},
      {"sections counted but not placed",
       header([](Elf64_Ehdr& h) { h.e_shoff = 0; }), F::BadHeaderTables},
      {"program header entries of another size",
       header([](Elf64_Ehdr& h) { h.e_phentsize = 32; }), F::BadHeaderTables},
      {"no program headers", header([](Elf64_Ehdr& h) { h.e_phnum = 0; }),
       F::BadHeaderTables},
      {"not ELF", [](Bytes& f) { f[1] = 'X'; }, F::NotElf},
      {"32-bit", [](Bytes& f) { f[EI_CLASS] = ELFCLASS32; }, F::WrongClass},
      {"big-endian", [](Bytes& f) { f[EI_DATA] = ELFDATA2MSB; },
       F::WrongByteOrder},
      {"an executable", header([](Elf64_Ehdr& h) { h.e_type = ET_EXEC; }),
       F::NotSharedObject},
      {"another machine",
       header([](Elf64_Ehdr& h) { h.e_machine = EM_SPARCV9; }),
       F::WrongMachine},
      {"empty", [](Bytes& f) { f.clear(); }, F::TooShort},
      {"shorter than a header", [](Bytes& f) { f.resize(20); }, F::TooShort},
      {"a script",
       [](Bytes& f) {
         // Padded to 17 + 99 = 116 bytes, longer than the ELF header, so that the answer is NotElf
         // and not TooShort.
         const std::string script =
             "#!/bin/sh\nexit 0\n" + std::string(99, '#');
         f.assign(script.begin(), script.end());
       },
       F::NotElf},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that changes do not add up.
    Bytes bytes = module_;
    c.change(bytes);
    EXPECT_EQ(moduleFileFault(fixture("module.so", bytes).string()), c.fault)
        << c.name << ": "
        << describeModuleFileFault(
               moduleFileFault(fixture("module.so", bytes).string()));
  }
}

// The module as a package ships it: stripped of its symbols and debug
// sections, which moves its section headers.
TEST_F(ModuleFileCheck, AStrippedCopy) {
  const fs::path stripped = fixture("stripped.so", module_);
  const std::string command = "strip --strip-all '" + stripped.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // Shows that strip took something away; otherwise this would only repeat the check of the whole
  // module.
  ASSERT_LT(fs::file_size(stripped), module_.size());
  EXPECT_EQ(moduleFileFault(stripped.string()), ModuleFileFault::None);
  Bytes cut = readWhole(stripped);
  cut.resize(cut.size() / 2);
  EXPECT_EQ(moduleFileFault(fixture("cut.so", cut).string()),
            ModuleFileFault::SegmentPastEnd);
}

TEST_F(ModuleFileCheck, WhatIsNoFileAtAll) {
  EXPECT_EQ(moduleFileFault(folder_.string()), ModuleFileFault::NotRegularFile);
  EXPECT_EQ(moduleFileFault((folder_ / "missing.so").string()),
            ModuleFileFault::Unreadable);
  EXPECT_EQ(moduleFileFault(-1), ModuleFileFault::Unreadable);
}

// Through an open descriptor: the same answer, the file's offset unmoved.
TEST_F(ModuleFileCheck, AnOpenDescriptor) {
  Bytes cut = module_;
  cut.resize(4096);
  const auto check = [](const fs::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    // An offset other than 0 shows up both a check that reads from the current position and one
    // that rewinds the file when done.
    EXPECT_EQ(lseek(fd, 100, SEEK_SET), 100);
    const ModuleFileFault fault = moduleFileFault(fd);
    EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 100);
    close(fd);
    return fault;
  };
  EXPECT_EQ(check(fixture("whole.so", module_)), ModuleFileFault::None);
  EXPECT_EQ(check(fixture("cut.so", cut)), ModuleFileFault::SegmentPastEnd);
}

// The program copied with its module into a folder laid out as the build
// and the installation lay them out, so that it finds this module.
harness::ChildRun runWithModule(const fs::path& folder, const Bytes& module) {
  const fs::path binary = DIARKES_BINARY;
  const fs::path program = folder / "bin" / "diarkes";
  // The module's place relative to the binary is kept: a binary in build/bin and a module in
  // build/lib give ../lib, and so the lib folder beside the copied bin.
  const fs::path fromProgram =
      fs::relative(DIARKES_MODULE_FILE, binary.parent_path());
  const fs::path moduleCopy =
      (program.parent_path() / fromProgram).lexically_normal();
  fs::create_directories(program.parent_path());
  fs::create_directories(moduleCopy.parent_path());
  // Overwriting is needed because one test runs this twice in the same folder.
  fs::copy_file(binary, program, fs::copy_options::overwrite_existing);
  writeWhole(moduleCopy, module);
  harness::ChildOptions options;
  options.command = {program.string(), "--feasts", "5", "2027", "--ics"};
  options.environment = {"LC_ALL=C.UTF-8", "TZ=UTC0",
                         "DIARKES_TEST_NOW=1700000000"};
  return harness::runChild(options);
}

// The control for the next test: the copied layout works with a whole module, so a refusal there
// comes from the cut.
TEST_F(ModuleFileCheck, TheProgramWithACompleteCopyAnswers) {
  const harness::ChildRun run = runWithModule(folder_, module_);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.status.exited && run.status.code == 0)
      << run.status.describe() << run.err;
  EXPECT_TRUE(run.out.starts_with("BEGIN:VCALENDAR\r\n")) << run.out;
}

// A module cut short is refused as a missing one is: one line, status 1,
// nothing on standard output; never SIGBUS from the loader. Runs once the
// program checks its module before loading it.
TEST_F(ModuleFileCheck, TheProgramRefusesAModuleCutShort) {
  for (const std::size_t size : {std::size_t{4096}, module_.size() / 2}) {
    Bytes cut = module_;
    cut.resize(size);
    const harness::ChildRun run = runWithModule(folder_, cut);
    ASSERT_TRUE(run.finished);
    // exited tells a normal end from death by a signal, which a code alone might not.
    EXPECT_TRUE(run.status.exited && run.status.code == 1)
        << size << ": " << run.status.describe();
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with(
        "diarkes: το iCalendar θέλει τη μονάδα iCalendar του diarkes και τη "
        "βιβλιοθήκη libical / iCalendar needs the iCalendar module of "
        "diarkes and the libical library: "))
        << run.err;
    EXPECT_NE(run.err.find("file cut short"), std::string::npos) << run.err;
    // The first newline is also the last byte, so the message is a single finished line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

}  // namespace
}  // namespace diarkes
