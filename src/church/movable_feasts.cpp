#include "church/movable_feasts.hpp"

#include "calendar/easter.hpp"
#include "calendar/movable_feasts.hpp"

namespace diarkes {

namespace {

// Each name says the day and, in the genitive, what the Church keeps on it,
// except where one word or a fixed phrase is the name itself (Ψυχοσάββατο,
// Καθαρά Δευτέρα, the days of Holy Week).
constexpr MovableFeast orthodox[] = {
    {"publican-and-pharisee", "Κυριακή του Τελώνου και του Φαρισαίου",
     "Sunday of the Publican and the Pharisee", -70},
    {"prodigal-son", "Κυριακή του Ασώτου", "Sunday of the Prodigal Son", -63},
    {"saturday-of-souls", "Ψυχοσάββατο", "Saturday of Souls", -57},
    {"meatfare-sunday", "Κυριακή της Απόκρεω", "Meatfare Sunday", -56},
    {"cheesefare-sunday", "Κυριακή της Τυρινής", "Cheesefare Sunday", -49},
    {"clean-monday", "Καθαρά Δευτέρα", "Clean Monday", -48},
    {"sunday-of-orthodoxy", "Κυριακή της Ορθοδοξίας", "Sunday of Orthodoxy",
     -42},
    {"gregory-palamas", "Κυριακή του Γρηγορίου Παλαμά",
     "Sunday of Gregory Palamas", -35},
    {"veneration-of-the-cross", "Κυριακή της Σταυροπροσκυνήσεως",
     "Sunday of the Veneration of the Cross", -28},
    {"john-climacus", "Κυριακή του Ιωάννου της Κλίμακος",
     "Sunday of John Climacus", -21},
    {"mary-of-egypt", "Κυριακή της Μαρίας της Αιγυπτίας",
     "Sunday of Mary of Egypt", -14},
    {"lazarus-saturday", "Σάββατο του Λαζάρου", "Lazarus Saturday", -8},
    {"palm-sunday", "Κυριακή των Βαΐων", "Palm Sunday", -7},
    {"holy-monday", "Μεγάλη Δευτέρα", "Holy Monday", -6},
    {"holy-tuesday", "Μεγάλη Τρίτη", "Holy Tuesday", -5},
    {"holy-wednesday", "Μεγάλη Τετάρτη", "Holy Wednesday", -4},
    {"holy-thursday", "Μεγάλη Πέμπτη", "Holy Thursday", -3},
    {"good-friday", "Μεγάλη Παρασκευή", "Good Friday", -2},
    {"holy-saturday", "Μεγάλο Σάββατο", "Holy Saturday", -1},
    {"easter", "Κυριακή του Πάσχα", "Easter", 0},
    {"life-giving-spring", "Παρασκευή της Ζωοδόχου Πηγής",
     "Friday of the Life-giving Spring", 5},
    {"thomas-sunday", "Κυριακή του Θωμά", "Thomas Sunday", 7},
    {"myrrh-bearers", "Κυριακή των Μυροφόρων", "Sunday of the Myrrh-bearers",
     14},
    {"mid-pentecost", "Τετάρτη της Μεσοπεντηκοστής", "Mid-Pentecost", 24},
    {"ascension", "Πέμπτη της Αναλήψεως", "Ascension", 39},
    {"pentecost", "Κυριακή της Πεντηκοστής", "Pentecost", 49},
    {"holy-spirit", "Δευτέρα του Αγίου Πνεύματος", "Monday of the Holy Spirit",
     50},
    {"all-saints", "Κυριακή των Αγίων Πάντων", "All Saints", 56},
};

constexpr MovableFeast western[] = {
    {"ash-wednesday", "Τετάρτη της Τέφρας", "Ash Wednesday", -46},
    {"good-friday", "Μεγάλη Παρασκευή", "Good Friday", -2},
    {"easter", "Κυριακή του Πάσχα", "Easter", 0},
    {"ascension", "Πέμπτη της Αναλήψεως", "Ascension", 39},
    {"pentecost", "Κυριακή της Πεντηκοστής", "Pentecost", 49},
};

// The offsets in the order of the year.
constexpr bool inOrder(std::span<const MovableFeast> feasts) {
  for (std::size_t i = 1; i < feasts.size(); ++i) {
    if (feasts[i - 1].daysFromEaster >= feasts[i].daysFromEaster) {
      return false;
    }
  }
  return true;
}
static_assert(inOrder(orthodox) && inOrder(western));

std::vector<DatedFeast> dated(std::span<const MovableFeast> feasts,
                              DayCount easter) {
  std::vector<DatedFeast> days;
  days.reserve(feasts.size());
  for (const MovableFeast& feast : feasts) {
    days.push_back({&feast, easter + feast.daysFromEaster});
  }
  return days;
}

}  // namespace

std::span<const MovableFeast> orthodoxFeasts() { return orthodox; }

std::span<const MovableFeast> westernFeasts() { return western; }

std::vector<DatedFeast> orthodoxFeastsOf(int year) {
  return dated(orthodox, orthodoxEasterCount(year));
}

Computus westernComputus(int year) {
  return year >= firstGregorianEasterYear ? Computus::Gregorian
                                          : Computus::Julian;
}

std::vector<DatedFeast> westernFeastsOf(int year) {
  return dated(western, westernComputus(year) == Computus::Gregorian
                            ? westernEasterCount(year)
                            : orthodoxEasterCount(year));
}

}  // namespace diarkes
