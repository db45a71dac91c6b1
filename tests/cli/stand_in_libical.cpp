// A shared object under libical's name with none of its functions, which
// the iCalendar test puts first on the library path: the answer must refuse
// in one line instead of crashing.
extern "C" int diarkesStandIn() { return 0; }
