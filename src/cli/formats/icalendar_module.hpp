// The iCalendar writer, a module of its own that the program loads only for
// an iCalendar answer: it links libical, and libical the ICU libraries,
// which every other answer and the interactive program start without. Its
// one function takes the events one at a time and hands the text libical
// wrote to the caller a piece at a time, so that a calendar of many years
// is never held whole. Its interface is C (plain structs, no C++
// type crosses it), so that the module and the program need not share a
// C++ runtime.
#pragma once

#include <cstddef>

extern "C" {

// A date of the Gregorian calendar, proleptic before 15 October 1582.
struct diarkes_ical_date {
  int year;  // 1 to 9999
  int month;
  int day;
};

// An all-day event: its day and the day after it, texts in UTF-8.
struct diarkes_ical_event {
  const char* uid;
  struct diarkes_ical_date start;
  struct diarkes_ical_date end;
  const char* summary;
  const char* description;
};

// The calendar object's own properties.
struct diarkes_ical_calendar {
  const char* product_id;  // PRODID
  const char* name;        // X-WR-CALNAME
  long long stamp;         // DTSTAMP, seconds since 1970-01-01 00:00 UTC
};

// Fills the next event and returns 1, or returns 0 when there is no other.
// The event's texts stay valid until the next call.
typedef int (*diarkes_ical_next_event)(void* source,
                                       struct diarkes_ical_event* event);
// Takes the next piece of the calendar's text; returns 0 to go on, any
// other value to stop the writing.
typedef int (*diarkes_ical_take_text)(void* sink, const char* bytes,
                                      std::size_t size);

// Where the events come from, and where the text goes.
struct diarkes_ical_events {
  diarkes_ical_next_event next_event;
  void* source;
};
struct diarkes_ical_text_sink {
  diarkes_ical_take_text take_text;
  void* sink;
};

// Writes the calendar with every event next_event gives, in their order,
// through take_text: UTF-8, CR LF line ends, folded at 75 octets. Returns
// 0 when the whole calendar was taken, -1 when take_text stopped it or
// libical could not write an event.
typedef int (*diarkes_write_icalendar_function)(
    const struct diarkes_ical_calendar* calendar,
    const struct diarkes_ical_events* events,
    const struct diarkes_ical_text_sink* text);

int diarkes_write_icalendar(const struct diarkes_ical_calendar* calendar,
                            const struct diarkes_ical_events* events,
                            const struct diarkes_ical_text_sink* text);
}

namespace diarkes {
// The name of the module's one function, as dlsym finds it.
inline constexpr const char* icalendarWriterName = "diarkes_write_icalendar";
}  // namespace diarkes
