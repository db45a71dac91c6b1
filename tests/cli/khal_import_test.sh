#!/bin/bash
# The iCalendar answers imported into khal, a calendar program nobody here
# wrote: a calendar of its own in a temporary directory, the church year of
# 2027 imported alone with `khal import --batch` and its feasts listed on
# their days, then a range of years, a month and a name imported beside it,
# and a second import of everything that updates the events instead of
# doubling them.
#
#   khal_import_test.sh DIARKES
set -euo pipefail

diarkes=$1

export LC_ALL=C.UTF-8 TZ=UTC0
khal --version >/dev/null || { echo "FAIL: khal does not run"; exit 1; }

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

year="--feasts 2027"
others=(
  "--feasts 2027-2030"
  "--feasts 12 2027"
  "--name Γιώργος 2027"
  "--feasts 1 2028 --old-calendar"
)
# importFile QUESTION: the answer written to a file of its own (named after
# the question's words) and imported.
importFile() {
  local file
  file="$work/answer$(tr -c 'A-Za-z0-9' _ <<<"$1").ics"
  # shellcheck disable=SC2086  # the words of the question
  "$diarkes" $1 --ics >"$file" || fail "diarkes $1 --ics"
  khal_ import --batch "$file" || fail "khal import of diarkes $1 --ics"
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

# The events in the calendar, one file each in khal's folder.
stored() { find "$work/calendar" -name '*.ics' | wc -l; }

christmas="Χριστούγεννα — Χρήστος, Χριστίνα, Χρυσή, Εμμανουήλ, Εμμανουέλα, Βηθλεέμ, Μελχιόρ, Γκάσπαρος, Μπαλταζάρ"

# The church year of 2027 alone: Easter on 2 May, Saint George moved to
# Easter Monday, 3 May, the fixed feasts, and no event lost or merged.
importFile "$year"
expectOnce 2027-05-02 "2027-05-02 Κυριακή του Πάσχα — Αναστάσιος, Αναστασία, Λάμπρος, Λαμπρινή, Πασχάλης, Πασχαλιά"
expectOnce 2027-05-03 \
  "2027-05-03 Αγίου Γεωργίου του Τροπαιοφόρου — Γεώργιος, Γεωργία"
expectOnce 2027-12-25 "2027-12-25 $christmas"
expectOnce 2027-03-28 "2027-03-28 Κυριακή του Πάσχα (Δυτική Εκκλησία)"
if listed 2027-04-23 | grep -q "Γεωργίου"; then
  fail "Saint George on 23 April 2027, before Easter"
fi
inFile=$(grep -c '^BEGIN:VEVENT' "$work/answer__feasts_2027_.ics" || true)
[ "$(stored)" = "$inFile" ] || fail "$inFile events in the file, $(stored) in khal"
[ "$inFile" -gt 150 ] || fail "only $inFile events in the church year of 2027"

check() {
  expectOnce 2027-05-02 "2027-05-02 Κυριακή του Πάσχα — Αναστάσιος, Αναστασία, Λάμπρος, Λαμπρινή, Πασχάλης, Πασχαλιά"
  expectOnce 2027-05-03 \
    "2027-05-03 Αγίου Γεωργίου του Τροπαιοφόρου — Γεώργιος, Γεωργία"
  expectOnce 2027-12-25 "2027-12-25 $christmas"
  expectOnce 2027-04-25 "2027-04-25 Κυριακή των Βαΐων — Βάιος, Βάια, Δάφνη, Δάφνης"
  expectOnce 2028-01-07 "2028-01-07 $christmas"
  expectOnce 2030-04-28 "2030-04-28 Κυριακή του Πάσχα — Αναστάσιος, Αναστασία, Λάμπρος, Λαμπρινή, Πασχάλης, Πασχαλιά"
  expectOnce 2030-04-29 \
    "2030-04-29 Αγίου Γεωργίου του Τροπαιοφόρου — Γεώργιος, Γεωργία"
  # Nothing on the days next to them.
  if listed 2027-12-24 | grep -q "Χριστούγεννα"; then
    fail "Christmas on 2027-12-24: $(listed 2027-12-24)"
  fi
}

# The others beside it: the events they share with it, and with each
# other, are one event each (the same UID).
for question in "${others[@]}"; do
  importFile "$question"
done
check
uids=$(cat "$work"/*.ics | grep '^UID:' | sort -u | wc -l)
events=$(stored)
[ "$events" = "$uids" ] || fail "$uids different UIDs in the files, $events events in khal"

# Imported again: the same events, updated in place.
for question in "$year" "${others[@]}"; do
  importFile "$question"
done
check
again=$(stored)
[ "$again" = "$events" ] || fail "$events events after one import, $again after two"

echo "PASS: $events events imported into khal, none doubled by a second import"
