#include "caller/pile_call.h"

#include <QStringList>
#include <cmath>

QStringList callsignsOf(const Pile& pile) {
  QStringList callsigns;
  callsigns.reserve(pile.size());
  for (const PileCall& caller : pile) callsigns.append(caller.callsign);
  return callsigns;
}

const PileCall* findCaller(const Pile& pile, const QString& callsign) {
  for (const PileCall& caller : pile) {
    if (caller.callsign == callsign) return &caller;
  }
  return nullptr;
}

QString describePile(const Pile& pile) {
  QStringList callers;
  for (const PileCall& caller : pile) {
    QString text = QStringLiteral("%1 %2ms %3dB")
                       .arg(caller.callsign)
                       .arg(caller.startMs)
                       .arg(std::lround(caller.levelDb));
    if (caller.twice) text += QStringLiteral(" x2");
    if (!caller.answers) text += QStringLiteral(" silent");
    callers.append(text);
  }
  return callers.join(QStringLiteral(", "));
}
