// libical's writing of a component as text, put in front of the library's
// own (LD_PRELOAD) by the iCalendar test: it writes the calendar's head and
// its first event, then fails as libical fails when it cannot make the
// text, so that the answer must say it ended short of its end.
#include <dlfcn.h>
#include <libical/ical.h>

extern "C" char* icalcomponent_as_ical_string_r(icalcomponent* component) {
  using Writer = char* (*)(icalcomponent*);
  static int calls = 0;
  if (++calls > 2) {
    return nullptr;
  }
  // The library the iCalendar module loaded, found by its name; its own
  // function, not this one.
  void* const library = dlopen(DIARKES_LIBICAL_SONAME, RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) {
    return nullptr;
  }
  const auto write = reinterpret_cast<Writer>(
      dlsym(library, "icalcomponent_as_ical_string_r"));
  return write != nullptr ? write(component) : nullptr;
}
