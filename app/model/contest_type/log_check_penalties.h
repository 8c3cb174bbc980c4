#pragma once

// What a contest's log checker takes off for a contact logged wrongly. The
// contact itself is always lost; each value is how many more times the
// contact's own QSO points come off the score on top of that (0: the contact
// is lost and nothing more).
struct LogCheckPenalties {
  int wrongCallsign = 0;
  int wrongExchange = 0;

  friend bool operator==(const LogCheckPenalties&, const LogCheckPenalties&) = default;
};
