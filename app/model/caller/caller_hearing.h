#pragma once

#include <QList>
#include <QString>

#include "caller/pile_call.h"

// What a caller makes of the callsign he heard the operator send: his own
// (exact), one close enough that he answers by repeating his own (close), or
// someone else's (far). The one judgement every caller of every mode makes.
enum class Hearing { exact, close, far };
Hearing hearing(const QString& ownCall, const QString& sent);

// Whether the operator asks for a partial call: his text ends with "?".
bool isQuery(const QString& sent);
// The part of a call the operator sent, without the "?" of a query.
QString fragmentOf(const QString& sent);

// What a pile does when the operator sends `sent`: his copy of one caller's
// call, a fragment of a call ("K5", "VK4?", "KUS?") or "?" alone.
struct PileReply {
  enum class Kind {
    // One caller heard his exact call: he answers (`callers` holds him).
    answers,
    // One caller heard a call close to his, or the only call holding the
    // fragment: he gives his call again (`callers` holds him).
    repeats,
    // Several callers hold the fragment: they call again, the rest wait.
    someCallAgain,
    // "?" alone, or nothing sent: the whole pile calls again.
    allCallAgain,
    // Nobody recognises what was sent: the pile calls again.
    noneMatch,
  };
  Kind kind = Kind::noneMatch;
  // Places in the pile, in the pile's order.
  QList<qsizetype> callers;

  friend bool operator==(const PileReply&, const PileReply&) = default;
};

// In order: nothing or "?" alone calls everyone; an exact call (not a query)
// is answered by its caller; a fragment of at least two characters, or any
// fragment of a query, is claimed by the callers whose calls hold it; then the
// caller who finds the text closest to his call (the first to start among
// equals) repeats it; otherwise nobody matches. Callers who never answer are
// left out of every match.
PileReply replyTo(const Pile& pile, const QString& sent);
