#include "terminal/terminfo_library.hpp"

#include <dlfcn.h>

#include <optional>

namespace diarkes {
namespace {

template <typename Pointer>
bool found(void* library, const char* name, Pointer& pointer) {
  pointer = reinterpret_cast<Pointer>(dlsym(library, name));
  return pointer != nullptr;
}

std::optional<TerminfoLibrary> loaded() {
  // The library the program was built against, by its soname: the package
  // depends on the package that ships it.
  void* const library = dlopen(DIARKES_TERMINFO_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return std::nullopt;
  }
  TerminfoLibrary calls{};
  if (!found(library, "setupterm", calls.setupterm) ||
      !found(library, "del_curterm", calls.delCurterm) ||
      !found(library, "tiparm", calls.tiparm) ||
      !found(library, "cur_term", calls.currentTerminal)) {
    return std::nullopt;
  }
  return calls;
}

}  // namespace

const TerminfoLibrary* terminfoLibrary() {
  // Loaded once: the library keeps the current terminal for the whole
  // process, as a linked one would.
  static const std::optional<TerminfoLibrary> library = loaded();
  return library ? &*library : nullptr;
}

const char* terminfoLibraryName() { return DIARKES_TERMINFO_SONAME; }

}  // namespace diarkes
