#include "cli/ical_answers.hpp"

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

icaltimetype icalDate(CalendarDate date) {
  icaltimetype time = icaltime_null_date();
  time.year = date.year;
  time.month = date.month;
  time.day = date.day;
  return time;
}

// "20271225-<digest>@diarkes": the day and the feast, nothing that changes
// from one run or one form of the question to another.
std::string uidOf(const Event& event) {
  const CalendarDate date = gregorianDateOf(event.day);
  char* text = icaltime_as_ical_string_r(icalDate(date));
  std::string uid(text);
  icalmemory_free_buffer(text);
  return uid + "-" + hexDigits(digest(event.feast)) + "@diarkes";
}

struct ComponentFree {
  void operator()(icalcomponent* component) const {
    icalcomponent_free(component);
  }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icalproperty* xProperty(const char* name, const std::string& value) {
  icalproperty* property = icalproperty_new_x(value.c_str());
  icalproperty_set_x_name(property, name);
  return property;
}

icaltimetype stampOf(const IcalContext& context) {
  icaltimetype stamp = icaltime_null_time();
  const CalendarDate date = context.today && *context.today >= firstGregorianDay
                                ? gregorianDateOf(*context.today)
                                : CalendarDate{1970, 1, 1};
  stamp.year = date.year;
  stamp.month = date.month;
  stamp.day = date.day;
  stamp.zone = icaltimezone_get_utc_timezone();
  return stamp;
}

icalcomponent* vevent(const Event& event, icaltimetype stamp) {
  icalcomponent* component = icalcomponent_new_vevent();
  icalcomponent_add_property(component,
                             icalproperty_new_uid(uidOf(event).c_str()));
  icalcomponent_add_property(component, icalproperty_new_dtstamp(stamp));
  icalcomponent_add_property(
      component,
      icalproperty_new_dtstart(icalDate(gregorianDateOf(event.day))));
  icalcomponent_add_property(
      component,
      icalproperty_new_dtend(icalDate(gregorianDateOf(event.day + 1))));
  std::string summary = event.feast;
  if (!event.names.empty()) {
    summary += std::string(namesDash) + joinedNames(event.names);
  }
  icalcomponent_add_property(component,
                             icalproperty_new_summary(summary.c_str()));
  const std::string description =
      "Ιουλιανό: " + shownDate(julianDateOf(event.day)) +
      " / Γρηγοριανό: " + shownDate(gregorianDateOf(event.day));
  icalcomponent_add_property(component,
                             icalproperty_new_description(description.c_str()));
  icalcomponent_add_property(component,
                             icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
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
                            shownDate(julianDateOf(event.day))}};
    }
  }
  const Component calendar(icalcomponent_new_vcalendar());
  const std::string productId =
      "-//diarkes//diarkes " + std::string(context.version) + "//EL";
  icalcomponent_add_property(calendar.get(),
                             icalproperty_new_prodid(productId.c_str()));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(),
                             icalproperty_new_calscale("GREGORIAN"));
  icalcomponent_add_property(calendar.get(),
                             xProperty("X-WR-CALNAME", "diarkes: " + name));
  const icaltimetype stamp = stampOf(context);
  for (const Event& event : events) {
    icalcomponent_add_component(calendar.get(), vevent(event, stamp));
  }
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  IcalAnswer answer{text, std::nullopt};
  icalmemory_free_buffer(text);
  return answer;
}

// A number with at least `width` digits, leading zeros added.
std::string zeroPadded(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) {
    digits.insert(0, width - digits.size(), '0');
  }
  return digits;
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
