// The iCalendar writer module: the calendar object and each of its events
// made and written by libical, which folds the lines, ends them with CR LF
// and escapes the texts.
#include "cli/formats/icalendar_module.hpp"

#include <libical/ical.h>

#include <chrono>
#include <memory>
#include <string_view>

namespace {

struct ComponentFree {
  void operator()(icalcomponent* component) const {
    icalcomponent_free(component);
  }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct BufferFree {
  void operator()(char* text) const { icalmemory_free_buffer(text); }
};
using Text = std::unique_ptr<char, BufferFree>;

icaltimetype allDay(const diarkes_ical_date& date) {
  icaltimetype time = icaltime_null_date();
  time.year = date.year;
  time.month = date.month;
  time.day = date.day;
  return time;
}

// A UTC time of seconds since 1970-01-01 00:00 UTC, counted by <chrono>'s
// proleptic Gregorian calendar: the same for every value whatever the size
// of time_t, which libical's own conversion goes through.
icaltimetype utcTime(long long seconds) {
  using namespace std::chrono;
  const sys_seconds time{std::chrono::seconds{seconds}};
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  icaltimetype utc = icaltime_null_time();
  utc.year = static_cast<int>(date.year());
  utc.month = static_cast<int>(static_cast<unsigned>(date.month()));
  utc.day = static_cast<int>(static_cast<unsigned>(date.day()));
  utc.hour = static_cast<int>(clock.hours().count());
  utc.minute = static_cast<int>(clock.minutes().count());
  utc.second = static_cast<int>(clock.seconds().count());
  utc.zone = icaltimezone_get_utc_timezone();
  return utc;
}

icalcomponent* eventComponent(const diarkes_ical_event& event,
                              icaltimetype stamp) {
  icalcomponent* const component = icalcomponent_new_vevent();
  icalcomponent_add_property(component, icalproperty_new_uid(event.uid));
  icalcomponent_add_property(component, icalproperty_new_dtstamp(stamp));
  icalcomponent_add_property(component,
                             icalproperty_new_dtstart(allDay(event.start)));
  icalcomponent_add_property(component,
                             icalproperty_new_dtend(allDay(event.end)));
  icalcomponent_add_property(component,
                             icalproperty_new_summary(event.summary));
  icalcomponent_add_property(component,
                             icalproperty_new_description(event.description));
  // A feast or a name day is not a meeting: the day stays free.
  icalcomponent_add_property(component,
                             icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  return component;
}

// The calendar object's properties, without any event.
Component calendarComponent(const diarkes_ical_calendar& calendar) {
  Component component(icalcomponent_new_vcalendar());
  icalcomponent_add_property(component.get(),
                             icalproperty_new_prodid(calendar.product_id));
  icalcomponent_add_property(component.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(component.get(),
                             icalproperty_new_calscale("GREGORIAN"));
  icalproperty* const name = icalproperty_new_x(calendar.name);
  icalproperty_set_x_name(name, "X-WR-CALNAME");
  icalcomponent_add_property(component.get(), name);
  return component;
}

bool taken(const diarkes_ical_text_sink& sink, std::string_view text) {
  return sink.take_text(sink.sink, text.data(), text.size()) == 0;
}

}  // namespace

extern "C" int diarkes_write_icalendar(const diarkes_ical_calendar* calendar,
                                       const diarkes_ical_events* events,
                                       const diarkes_ical_text_sink* text) {
  // The calendar object is written as libical writes it without events,
  // its last line, END:VCALENDAR, held back until every event has been
  // written: the events go in between, each as libical writes it alone.
  const Text head(
      icalcomponent_as_ical_string_r(calendarComponent(*calendar).get()));
  if (head == nullptr) {
    return -1;
  }
  constexpr std::string_view end = "END:VCALENDAR\r\n";
  const std::string_view whole = head.get();
  if (!whole.ends_with(end)) {
    return -1;
  }
  if (!taken(*text, whole.substr(0, whole.size() - end.size()))) {
    return -1;
  }
  const icaltimetype stamp = utcTime(calendar->stamp);
  diarkes_ical_event event{};
  while (events->next_event(events->source, &event) != 0) {
    const Component component(eventComponent(event, stamp));
    const Text written(icalcomponent_as_ical_string_r(component.get()));
    if (written == nullptr || !taken(*text, written.get())) {
      return -1;
    }
  }
  return taken(*text, end) ? 0 : -1;
}
