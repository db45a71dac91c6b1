#include "cli/formats/ical_answers.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "calendar/date_conversion.hpp"
#include "cli/answers/day_answers.hpp"
#include "cli/formats/church_text.hpp"
#include "cli/formats/icalendar_module.hpp"
#include "cli/formats/text_layout.hpp"
#include "cli/module_file_check.hpp"

namespace diarkes {

namespace {

constexpr std::string_view westernTag = " (Δυτική Εκκλησία)";
constexpr std::string_view namesDash = " — ";

// The Gregorian cycles of gregorianDateOf count from its epoch, so they
// give the proleptic Gregorian date of every day from it on.
static_assert(gregorianDateOf(gregorianEpoch) == CalendarDate{1, 1, 1});
static_assert(gregorianDateOf(julianDayCount(1000, 12, 25)) ==
              CalendarDate{1000, 12, 31});

constexpr std::string_view holidayLabel = "Αργία: ";

// A feast on its day, with the names celebrated with it, or the day's
// public holiday; and the day's fast.
struct Event {
  DayCount day = 0;
  std::string feast;
  std::vector<std::string_view> names;
  // What the UID is made of besides the day: the feast's text, or the
  // holiday's ASCII id after "holiday:".
  std::string key{};
  std::optional<Fasting> fasting{};
  bool mayMove = false;  // a holiday the state may move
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

// The feasts of a church day, one event each: the movable feasts of the
// Orthodox cycle first, then the table's commemorations, those of one
// feast's text joined, a commemoration of names alone under its names;
// then the public holiday. Each carries the day's fast.
std::vector<Event> eventsOf(const ChurchDay& day) {
  std::vector<Event> events;
  for (const DayFeast& feast : day.feasts) {
    const std::string text = feast.carriesNamesOnly() ? joinedNames(feast.names)
                                                      : std::string(feast.name);
    auto same =
        !feast.rank
            ? events.end()
            : std::find_if(events.begin(), events.end(),
                           [&](const Event& e) { return e.feast == text; });
    if (same == events.end()) {
      events.push_back({day.day, text, {}});
      same = events.end() - 1;
    }
    for (const std::string_view name : feast.names) {
      addName(*same, name);
    }
  }
  for (Event& event : events) {
    event.key = event.feast;
  }
  if (const auto& holiday = day.observances.holiday) {
    events.push_back(
        {.day = day.day,
         .feast = std::string(holidayLabel) + std::string(holiday->name),
         .names = {},
         .key = "holiday:" + std::string(holiday->id),
         .mayMove = holiday->mayMove});
  }
  for (Event& event : events) {
    event.fasting = day.observances.fasting;
  }
  return events;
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

// The module's function, from the module in the library folder of the
// installation the program runs from (found from the program's own path,
// so that an unpacked or relocated installation finds its own module);
// nothing, with the reason in why, when it cannot be loaded. The module
// stays loaded to the end of the run.
diarkes_write_icalendar_function loadWriter(std::string& why) {
  std::array<char, 4096> self{};
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= self.size()) {
    why = std::string("/proc/self/exe: ") + std::strerror(errno);
    return nullptr;
  }
  std::string path(self.data(), static_cast<std::size_t>(length));
  path.erase(path.rfind('/') + 1);
  path += DIARKES_ICALENDAR_MODULE;
  // A module cut short or damaged would be mapped past its end and kill
  // the run at the first touch of the missing part: it is refused first.
  if (const ModuleFileFault fault = moduleFileFault(path);
      fault != ModuleFileFault::None && fault != ModuleFileFault::Unreadable) {
    why = path + ": " + std::string(describeModuleFileFault(fault));
    return nullptr;
  }
  void* const module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* error = dlerror();
    why = error != nullptr ? error : path;
    return nullptr;
  }
  auto* const writer = reinterpret_cast<diarkes_write_icalendar_function>(
      dlsym(module, icalendarWriterName));
  if (writer == nullptr) {
    const char* error = dlerror();
    why = error != nullptr ? error : path;
  }
  return writer;
}

diarkes_ical_date icalDate(CalendarDate date) {
  return {date.year, date.month, date.day};
}

// "20271225-<digest>@diarkes": the day and the feast, nothing that changes
// from one run or one form of the question to another.
std::string uidOf(const Event& event) {
  const CalendarDate date = gregorianDateOf(event.day);
  return zeroPadded(date.year, 4) + zeroPadded(date.month, 2) +
         zeroPadded(date.day, 2) + "-" +
         hexDigits(digest(event.key.empty() ? event.feast : event.key)) +
         "@diarkes";
}

// The events of an answer, made a year at a time as the module asks for
// them, each event's texts kept until it asks for the next.
struct EventSource {
  std::function<std::vector<Event>(int year)> eventsOf;
  int nextYear = 0;
  int lastYear = 0;
  std::vector<Event> events{};
  std::size_t next = 0;
  int leftOut = 0;
  std::string uid{};
  std::string summary{};
  std::string description{};
};

int nextEvent(void* source, diarkes_ical_event* out) {
  auto& from = *static_cast<EventSource*>(source);
  for (;;) {
    while (from.next == from.events.size()) {
      if (from.nextYear > from.lastYear) {
        return 0;
      }
      from.events = from.eventsOf(from.nextYear++);
      from.next = 0;
    }
    const Event& event = from.events[from.next++];
    if (event.day < gregorianEpoch) {
      ++from.leftOut;
      continue;
    }
    from.uid = uidOf(event);
    from.summary = event.feast;
    if (!event.names.empty()) {
      from.summary += std::string(namesDash) + joinedNames(event.names);
    }
    from.description =
        "Ιουλιανό: " + shownDate(julianDateOf(event.day)) +
        " / Γρηγοριανό: " + shownDate(gregorianDateOf(event.day));
    if (event.mayMove) {
      from.description += "\nΗ ημέρα της αργίας μπορεί να μετατεθεί";
    }
    if (event.fasting) {
      from.description += "\nΝηστεία: " + std::string(fastText(*event.fasting));
    }
    *out = {from.uid.c_str(), icalDate(gregorianDateOf(event.day)),
            icalDate(gregorianDateOf(event.day + 1)), from.summary.c_str(),
            from.description.c_str()};
    return 1;
  }
}

// The piece writer of an answer, and whether it has refused a piece.
struct TextSink {
  const PieceWriter& write;
  bool refused = false;
};

int takeText(void* sink, const char* bytes, std::size_t size) {
  auto& to = *static_cast<TextSink*>(sink);
  to.refused = !to.write({bytes, size});
  return to.refused ? 1 : 0;
}

// One VCALENDAR: its name and the events that eventsOf gives for each year
// [from, to].
struct CalendarOfYears {
  std::string name;
  int from = 0;
  int to = 0;
  std::function<std::vector<Event>(int year)> eventsOf;
};

// The calendar written through write.
IcalEnd writeCalendar(CalendarOfYears years, const IcalContext& context,
                      const PieceWriter& write) {
  IcalEnd end;
  const diarkes_write_icalendar_function writer = loadWriter(end.unavailable);
  if (writer == nullptr) {
    return end;
  }
  const std::string productId =
      "-//diarkes//diarkes " + std::string(context.version) + "//EL";
  const diarkes_ical_calendar calendar{productId.c_str(), years.name.c_str(),
                                       context.stamp};
  EventSource source{.eventsOf = std::move(years.eventsOf),
                     .nextYear = years.from,
                     .lastYear = years.to};
  TextSink sink{write};
  const diarkes_ical_events events{nextEvent, &source};
  const diarkes_ical_text_sink text{takeText, &sink};
  const bool whole = writer(&calendar, &events, &text) == 0;
  // A piece refused is the piece writer's to report; any other end short
  // of the calendar's own is libical's.
  end.unwritten = !whole && !sink.refused;
  end.leftOut = source.leftOut;
  return end;
}

// The events of every day of a civil month.
std::vector<Event> churchMonthEvents(int month, int year,
                                     ChurchCalendar calendar) {
  std::vector<Event> events;
  for (const ChurchDay& day : churchMonthOf(month, year, calendar).days) {
    for (Event& event : eventsOf(day)) {
      events.push_back(std::move(event));
    }
  }
  return events;
}

// The church year of a civil year: each day's events, the Western
// movable feasts on their days among them.
std::vector<Event> churchYearEvents(int year, ChurchCalendar calendar) {
  std::vector<Event> events;
  for (int month = 1; month <= 12; ++month) {
    for (Event& event : churchMonthEvents(month, year, calendar)) {
      events.push_back(std::move(event));
    }
  }
  for (const DatedFeast& feast : movableYearOf(year).western) {
    events.push_back({feast.day,
                      std::string(feast.feast->name) + std::string(westernTag),
                      {}});
  }
  std::stable_sort(
      events.begin(), events.end(),
      [](const Event& a, const Event& b) { return a.day < b.day; });
  return events;
}

// The events of a civil year on which any of the full names is celebrated.
std::vector<Event> nameEvents(const std::vector<std::string_view>& fullNames,
                              int year, ChurchCalendar calendar) {
  std::vector<Event> events;
  for (const NamedChurchDay& nameDay :
       namedChurchDaysIn(year, fullNames, calendar)) {
    for (Event& event : eventsOf(nameDay.day)) {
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
  return events;
}

std::string yearsOf(int from, int to) {
  return from == to ? "του " + zeroPadded(from, 4)
                    : zeroPadded(from, 4) + "-" + zeroPadded(to, 4);
}

}  // namespace

IcalEnd writeIcal(const IcalAnswer& answer, const IcalContext& context,
                  const PieceWriter& write) {
  const ChurchCalendar calendar = answer.calendar;
  const std::string tag(calendarTag(calendar));
  if (!answer.fullNames.empty()) {
    const std::vector<std::string_view>& names = answer.fullNames;
    return writeCalendar({"Ονομαστήρια " + yearsOf(answer.from, answer.to) +
                              " " + tag + ": " + joinedNames(names),
                          answer.from, answer.to,
                          [&names, calendar](int year) {
                            return nameEvents(names, year, calendar);
                          }},
                         context, write);
  }
  if (answer.month) {
    const int month = *answer.month;
    return writeCalendar({churchMonthTitle(month, answer.from, calendar),
                          answer.from, answer.from,
                          [month, calendar](int year) {
                            return churchMonthEvents(month, year, calendar);
                          }},
                         context, write);
  }
  return writeCalendar(
      {"Εορτές και ονομαστήρια " + yearsOf(answer.from, answer.to) + " " + tag,
       answer.from, answer.to,
       [calendar](int year) { return churchYearEvents(year, calendar); }},
      context, write);
}

}  // namespace diarkes
