#!/bin/bash
# The iCalendar answers imported into khal, a calendar program nobody here
# wrote: a calendar of its own in a temporary directory, the answers
# imported with `khal import --batch`, the feasts listed on their days, and
# a second import that updates the events instead of doubling them.
#
#   khal_import_test.sh DIARKES
#
# Exit status 77 (a skip for CTest) when khal cannot run here.
set -euo pipefail

diarkes=$1

export LC_ALL=C.UTF-8 TZ=UTC0
if ! khal --version >/dev/null 2>&1; then
  echo "SKIP: khal cannot run here; the iCalendar import is not checked"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$work/calendar" "$work/data"
cat >"$work/config" <<EOF
[calendars]
[[diarkes]]
path = $work/calendar
type = calendar
[locale]
local_timezone = UTC
default_timezone = UTC
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
[sqlite]
path = $work/data/khal.db
EOF

fail() {
  echo "FAIL: $*"
  exit 1
}

khal_() { khal -c "$work/config" "$@"; }

questions=(
  "--feasts 12 2027"
  "--feasts 2027"
  "--name Γιώργος 2027"
  "--feasts 1 2028 --old-calendar"
)
importAll() {
  local i=0
  for question in "${questions[@]}"; do
    # shellcheck disable=SC2086  # the words of the question
    "$diarkes" $question --ics >"$work/answer$i.ics" ||
      fail "diarkes $question --ics"
    khal_ import --batch "$work/answer$i.ics" ||
      fail "khal import of diarkes $question --ics"
    i=$((i + 1))
  done
}

# The events of a day as khal lists them, one "DATE TITLE" line each.
listed() {
  khal_ list --format "{start-date} {title}" "$1" 1d | grep -v "^[A-Z][a-z]*day, "
}

# A day's list holds the line exactly once.
expectOnce() {
  local date=$1 line=$2 count
  count=$(listed "$date" | grep -cxF "$line" || true)
  [ "$count" = 1 ] || fail "$date: '$line' listed $count times:
$(listed "$date")"
}

check() {
  expectOnce 2027-12-25 "2027-12-25 Χριστούγεννα — Χρήστος, Χριστίνα"
  expectOnce 2027-05-03 \
    "2027-05-03 Αγίου Γεωργίου του Τροπαιοφόρου — Γεώργιος, Γεωργία"
  expectOnce 2027-05-02 "2027-05-02 Κυριακή του Πάσχα — Αναστάσιος, Αναστασία, Λάμπρος, Λαμπρινή, Πασχάλης, Πασχαλιά"
  expectOnce 2027-04-25 "2027-04-25 Κυριακή των Βαΐων — Βάιος, Βάια"
  expectOnce 2028-01-07 "2028-01-07 Χριστούγεννα — Χρήστος, Χριστίνα"
  # Nothing on the days next to them.
  if listed 2027-12-24 | grep -q "Χριστούγεννα"; then
    fail "Christmas on 2027-12-24: $(listed 2027-12-24)"
  fi
  if listed 2027-04-23 | grep -q "Γεωργίου"; then
    fail "Saint George on 23 April 2027, before Easter"
  fi
}

importAll
check
events=$(find "$work/calendar" -name '*.ics' | wc -l)
[ "$events" -gt 40 ] || fail "only $events events in the calendar"

# Imported again: the same events, updated in place.
importAll
check
again=$(find "$work/calendar" -name '*.ics' | wc -l)
[ "$again" = "$events" ] || fail "$events events after one import, $again after two"

echo "PASS: $events events imported into khal, none doubled by a second import"
