#include "contest_type/russian_dx/russian_dx_received_exchange.h"

#include "contest_type/received_exchange.h"
#include "contest_type/russian_dx/russian_oblasts.h"
#include "dxcc/dxcc_manager.h"
#include "random/session_random.h"

namespace {

// A 24-hour contest: most callers are a few hundred contacts in, the busiest
// a couple of thousand.
constexpr int kHighestSerial = 2000;

}  // namespace

QString receivedRussianDx(SessionRandom& random, const QString& callerCallsign,
                          const DxccManager& dxccManager) {
  const int entity = dxccManager.findCallsignDxccId(callerCallsign);
  if (!isRussiaDxcc(entity)) return QString::number(random.nextExchange(kHighestSerial));
  const QStringList oblasts = russianOblastsFor(callerCallsign, entity);
  if (oblasts.size() == 1) return oblasts.first();
  return oblasts[pickIndex(random, oblasts.size())];
}
