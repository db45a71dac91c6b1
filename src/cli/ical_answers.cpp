#include "cli/ical_answers.hpp"

#include <dlfcn.h>
#include <libical/ical.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "calendar/date_conversion.hpp"
#include "church/movable_feasts.hpp"
#include "cli/answers.hpp"
#include "text/cp737.hpp"

namespace diarkes {

namespace {

constexpr auto beforeGregorianEpoch = cp737(
    "ημέρα πριν από την 01-01-0001 του Γρηγοριανού, που το iCalendar δεν "
    "γράφει / a day before Gregorian 0001-01-01, which iCalendar cannot "
    "write: ");

constexpr std::string_view westernTag = " (Δυτική Εκκλησία)";
constexpr std::string_view namesDash = " — ";
constexpr std::string_view newCalendarTag = "(Εκκλησία της Ελλάδος)";
constexpr std::string_view oldCalendarTag = "(παλαιό ημερολόγιο)";

// The Gregorian cycles of gregorianDateOf count from its epoch, so they
// give the proleptic Gregorian date of every day from it on.
static_assert(gregorianDateOf(gregorianEpoch) == CalendarDate{1, 1, 1});
static_assert(gregorianDateOf(julianDayCount(1000, 12, 25)) ==
              CalendarDate{1000, 12, 31});

// A feast on its day, with the names celebrated with it.
struct Event {
  DayCount day = 0;
  std::string feast;
  std::vector<std::string_view> names;
};

void addName(Event& event, std::string_view name) {
  if (std::find(event.names.begin(), event.names.end(), name) ==
      event.names.end()) {
    event.names.push_back(name);
  }
}

std::string joinedNames(const std::vector<std::string_view>& names) {
  std::string text;
  for (const std::string_view name : names) {
    if (!text.empty()) {
      text += ", ";
    }
    text += name;
  }
  return text;
}

// The feasts of a day, one event each: the movable feast of the Orthodox
// cycle first, with the names of the table's days counted from Easter,
// which are named by it; then the table's commemorations, those of one
// feast joined.
std::vector<Event> eventsOn(DayCount day, ChurchCalendar calendar) {
  std::vector<Event> events;
  for (const DatedFeast& feast : orthodoxFeastsOf(julianDateOf(day).year)) {
    if (feast.day == day) {
      events.push_back({day, std::string(feast.feast->name), {}});
    }
  }
  const bool movableDay = !events.empty();
  for (const Commemoration* commemoration : commemorationsOn(day, calendar)) {
    const std::vector<std::string_view> names = namesOf(*commemoration);
    const std::string feast = commemoration->feast.empty()
                                  ? joinedNames(names)
                                  : std::string(commemoration->feast);
    auto same =
        movableDay && commemoration->fromEaster
            ? events.begin()
            : std::find_if(events.begin(), events.end(),
                           [&](const Event& e) { return e.feast == feast; });
    if (same == events.end()) {
      events.push_back({day, feast, {}});
      same = events.end() - 1;
    }
    for (const std::string_view name : names) {
      addName(*same, name);
    }
  }
  return events;
}

// The event of a movable feast on its day, its names with it.
Event movableEvent(const DatedFeast& feast, ChurchCalendar calendar) {
  for (Event& event : eventsOn(feast.day, calendar)) {
    if (event.feast == feast.feast->name) {
      return event;
    }
  }
  return {feast.day, std::string(feast.feast->name), {}};
}

// 64-bit FNV-1a: a short, stable digest of a feast's text for its UID.
std::uint64_t digest(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325U;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3U;
  }
  return hash;
}

std::string hexDigits(std::uint64_t value) {
  constexpr std::string_view digits = "0123456789abcdef";
  std::string text(16, '0');
  for (std::size_t i = 16; i-- > 0; value >>= 4) {
    text[i] = digits[value & 0xF];
  }
  return text;
}

// The functions of libical that the answers use, taken from the library
// opened at run time: only an iCalendar answer loads it, and the ICU
// libraries it needs, so that every other answer and the interactive
// program start without them.
struct Libical {
  decltype(&::icalcomponent_new_vcalendar) newCalendar = nullptr;
  decltype(&::icalcomponent_new_vevent) newEvent = nullptr;
  decltype(&::icalcomponent_add_component) addComponent = nullptr;
  decltype(&::icalcomponent_add_property) addProperty = nullptr;
  decltype(&::icalcomponent_as_ical_string_r) componentText = nullptr;
  decltype(&::icalcomponent_free) freeComponent = nullptr;
  decltype(&::icalmemory_free_buffer) freeBuffer = nullptr;
  decltype(&::icaltimezone_get_utc_timezone) utc = nullptr;
  decltype(&::icaltimezone_free_builtin_timezones) freeTimezones = nullptr;
  decltype(&::icalproperty_new_prodid) productId = nullptr;
  decltype(&::icalproperty_new_version) version = nullptr;
  decltype(&::icalproperty_new_calscale) calendarScale = nullptr;
  decltype(&::icalproperty_new_x) newX = nullptr;
  decltype(&::icalproperty_set_x_name) setXName = nullptr;
  decltype(&::icalproperty_new_uid) uid = nullptr;
  decltype(&::icalproperty_new_dtstamp) stamp = nullptr;
  decltype(&::icalproperty_new_dtstart) start = nullptr;
  decltype(&::icalproperty_new_dtend) end = nullptr;
  decltype(&::icalproperty_new_summary) summary = nullptr;
  decltype(&::icalproperty_new_description) description = nullptr;
  decltype(&::icalproperty_new_transp) transparency = nullptr;
};

struct LibraryClose {
  void operator()(void* handle) const { dlclose(handle); }
};
using Library = std::unique_ptr<void, LibraryClose>;

template <typename Function>
bool take(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

// Opens libical and takes its functions into ical; false, with the
// reason in why, when it cannot.
bool openLibical(Library& library, Libical& ical, std::string& why) {
  library.reset(dlopen(DIARKES_LIBICAL_SONAME, RTLD_NOW | RTLD_LOCAL));
  void* const handle = library.get();
  if (handle == nullptr) {
    const char* error = dlerror();
    why = error != nullptr ? error : DIARKES_LIBICAL_SONAME;
    return false;
  }
  const bool all =
      take(handle, "icalcomponent_new_vcalendar", ical.newCalendar) &&
      take(handle, "icalcomponent_new_vevent", ical.newEvent) &&
      take(handle, "icalcomponent_add_component", ical.addComponent) &&
      take(handle, "icalcomponent_add_property", ical.addProperty) &&
      take(handle, "icalcomponent_as_ical_string_r", ical.componentText) &&
      take(handle, "icalcomponent_free", ical.freeComponent) &&
      take(handle, "icalmemory_free_buffer", ical.freeBuffer) &&
      take(handle, "icaltimezone_get_utc_timezone", ical.utc) &&
      take(handle, "icaltimezone_free_builtin_timezones", ical.freeTimezones) &&
      take(handle, "icalproperty_new_prodid", ical.productId) &&
      take(handle, "icalproperty_new_version", ical.version) &&
      take(handle, "icalproperty_new_calscale", ical.calendarScale) &&
      take(handle, "icalproperty_new_x", ical.newX) &&
      take(handle, "icalproperty_set_x_name", ical.setXName) &&
      take(handle, "icalproperty_new_uid", ical.uid) &&
      take(handle, "icalproperty_new_dtstamp", ical.stamp) &&
      take(handle, "icalproperty_new_dtstart", ical.start) &&
      take(handle, "icalproperty_new_dtend", ical.end) &&
      take(handle, "icalproperty_new_summary", ical.summary) &&
      take(handle, "icalproperty_new_description", ical.description) &&
      take(handle, "icalproperty_new_transp", ical.transparency);
  if (!all) {
    const char* error = dlerror();
    why = error != nullptr ? error : DIARKES_LIBICAL_SONAME;
  }
  return all;
}

// An all-day date.
icaltimetype icalDate(CalendarDate date) {
  icaltimetype time{};
  time.year = date.year;
  time.month = date.month;
  time.day = date.day;
  time.is_date = 1;
  return time;
}

// "20271225-<digest>@diarkes": the day and the feast, nothing that changes
// from one run or one form of the question to another.
std::string uidOf(const Event& event) {
  const CalendarDate date = gregorianDateOf(event.day);
  return zeroPadded(date.year, 4) + zeroPadded(date.month, 2) +
         zeroPadded(date.day, 2) + "-" + hexDigits(digest(event.feast)) +
         "@diarkes";
}

// DTSTAMP: 00:00 UTC of today.
icaltimetype stampOf(const IcalContext& context, const Libical& ical) {
  const CalendarDate date = context.today && *context.today >= firstGregorianDay
                                ? gregorianDateOf(*context.today)
                                : CalendarDate{1970, 1, 1};
  icaltimetype stamp{};
  stamp.year = date.year;
  stamp.month = date.month;
  stamp.day = date.day;
  stamp.zone = ical.utc();
  return stamp;
}

icalcomponent* vevent(const Event& event, icaltimetype stamp,
                      const Libical& ical) {
  icalcomponent* component = ical.newEvent();
  ical.addProperty(component, ical.uid(uidOf(event).c_str()));
  ical.addProperty(component, ical.stamp(stamp));
  ical.addProperty(component, ical.start(icalDate(gregorianDateOf(event.day))));
  ical.addProperty(component,
                   ical.end(icalDate(gregorianDateOf(event.day + 1))));
  std::string summary = event.feast;
  if (!event.names.empty()) {
    summary += std::string(namesDash) + joinedNames(event.names);
  }
  ical.addProperty(component, ical.summary(summary.c_str()));
  const std::string description =
      "Ιουλιανό: " + shownDate(julianDateOf(event.day)) +
      " / Γρηγοριανό: " + shownDate(gregorianDateOf(event.day));
  ical.addProperty(component, ical.description(description.c_str()));
  ical.addProperty(component, ical.transparency(ICAL_TRANSP_TRANSPARENT));
  return component;
}

// One VCALENDAR of the events, or the fault of the first day before the
// proleptic Gregorian calendar's first.
IcalAnswer calendarOf(const std::vector<Event>& events, const std::string& name,
                      const IcalContext& context) {
  for (const Event& event : events) {
    if (event.day < gregorianEpoch) {
      return {{},
              ArgumentFault{beforeGregorianEpoch.str() +
                            cp737FromUtf8(event.feast, '?') + " " +
                            shownDate(julianDateOf(event.day))},
              {}};
    }
  }
  Library library;
  Libical ical;
  std::string why;
  if (!openLibical(library, ical, why)) {
    return {{}, std::nullopt, why};
  }
  icalcomponent* const calendar = ical.newCalendar();
  const std::string productId =
      "-//diarkes//diarkes " + std::string(context.version) + "//EL";
  ical.addProperty(calendar, ical.productId(productId.c_str()));
  ical.addProperty(calendar, ical.version("2.0"));
  ical.addProperty(calendar, ical.calendarScale("GREGORIAN"));
  const std::string calendarName = "diarkes: " + name;
  icalproperty* const nameProperty = ical.newX(calendarName.c_str());
  ical.setXName(nameProperty, "X-WR-CALNAME");
  ical.addProperty(calendar, nameProperty);
  const icaltimetype stamp = stampOf(context, ical);
  for (const Event& event : events) {
    ical.addComponent(calendar, vevent(event, stamp, ical));
  }
  char* const text = ical.componentText(calendar);
  IcalAnswer answer{text, std::nullopt, {}};
  ical.freeBuffer(text);
  ical.freeComponent(calendar);
  // The UTC zone lives in the library: freed before it is closed.
  ical.freeTimezones();
  return answer;
}

std::string_view calendarTag(ChurchCalendar calendar) {
  return calendar == ChurchCalendar::Old ? oldCalendarTag : newCalendarTag;
}

}  // namespace

IcalAnswer movableFeastsIcal(int from, int to, ChurchCalendar calendar,
                             const IcalContext& context) {
  std::vector<Event> events;
  for (int year = from; year <= to; ++year) {
    for (const DatedFeast& feast : orthodoxFeastsOf(year)) {
      events.push_back(movableEvent(feast, calendar));
    }
    for (const DatedFeast& feast : westernFeastsOf(year)) {
      events.push_back(
          {feast.day,
           std::string(feast.feast->name) + std::string(westernTag),
           {}});
    }
  }
  const std::string years = from == to
                                ? "του " + zeroPadded(from, 4)
                                : zeroPadded(from, 4) + "-" + zeroPadded(to, 4);
  return calendarOf(events, "Κινητές εορτές " + years, context);
}

IcalAnswer churchMonthIcal(int month, int year, ChurchCalendar calendar,
                           const IcalContext& context) {
  std::vector<Event> events;
  for (DayCount day = civilMonthStart(year, month);
       civilDateOf(day).month == month; ++day) {
    for (Event& event : eventsOn(day, calendar)) {
      events.push_back(std::move(event));
    }
  }
  return calendarOf(events,
                    "Εορτές και ονομαστήρια " + zeroPadded(month, 2) + "-" +
                        zeroPadded(year, 4) + " " +
                        std::string(calendarTag(calendar)),
                    context);
}

std::optional<IcalAnswer> nameIcal(std::string_view typed, int year,
                                   ChurchCalendar calendar,
                                   const IcalContext& context) {
  const NameLookup lookup = lookUpName(typed);
  if (lookup.fullNames.empty()) {
    return std::nullopt;
  }
  std::vector<Event> events;
  for (const NameDay& nameDay : nameDaysIn(year, lookup.fullNames, calendar)) {
    for (Event& event : eventsOn(nameDay.day, calendar)) {
      const bool celebrated = std::find(event.names.begin(), event.names.end(),
                                        nameDay.fullName) != event.names.end();
      const bool listed =
          std::any_of(events.begin(), events.end(), [&](const Event& e) {
            return e.day == event.day && e.feast == event.feast;
          });
      if (celebrated && !listed) {
        events.push_back(std::move(event));
      }
    }
  }
  return calendarOf(events,
                    "Ονομαστήρια του " + zeroPadded(year, 4) + " " +
                        std::string(calendarTag(calendar)) + ": " +
                        joinedNames(lookup.fullNames),
                    context);
}

}  // namespace diarkes
