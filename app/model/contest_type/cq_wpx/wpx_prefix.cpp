#include "contest_type/cq_wpx/wpx_prefix.h"

#include "callsign/normalize_callsign.h"
#include "callsign/portable_callsign.h"

namespace {

qsizetype lastDigitAt(const QString& text) {
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    if (text[i].isDigit()) return i;
  }
  return -1;
}

QString prefixOf(const QString& call) {
  const qsizetype digit = lastDigitAt(call);
  if (digit < 0) return call.left(2) + u'0';
  return call.left(digit + 1);
}

// A designator stands for the call's prefix; one without a number after its
// letters gets a zero (PA gives PA0, 9A gives 9A0, F gives F0).
QString designatorPrefix(const QString& designator) {
  if (lastDigitAt(designator) > 0) return prefixOf(designator);
  const qsizetype kept = designator[0].isDigit() ? 3 : 2;
  return designator.left(kept) + u'0';
}

// The prefix's trailing digits replaced by the one call-area digit.
QString inCallArea(const QString& prefix, QChar callArea) {
  qsizetype letters = prefix.size();
  while (letters > 0 && prefix[letters - 1].isDigit()) --letters;
  return prefix.left(letters) + callArea;
}

}  // namespace

QString wpxPrefix(const QString& callsign) {
  const PortableCallsign portable = splitPortableCallsign(normalizeCallsign(callsign));
  if (portable.designator) return designatorPrefix(*portable.designator);
  if (portable.home.isEmpty()) return QString();
  const QString prefix = prefixOf(portable.home);
  return portable.callArea ? inCallArea(prefix, *portable.callArea) : prefix;
}
