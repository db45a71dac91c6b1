#include "cli/answers/holiday_answers.hpp"

namespace diarkes {

HolidayYear holidayYearOf(int year) { return {year, publicHolidaysIn(year)}; }

}  // namespace diarkes
