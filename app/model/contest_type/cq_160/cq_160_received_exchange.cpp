#include "contest_type/cq_160/cq_160_received_exchange.h"

#include "callsign/extract_prefix.h"
#include "callsign/normalize_callsign.h"
#include "contest_type/arrl_dx/arrl_dx_received_exchange.h"
#include "contest_type/arrl_dx/arrl_state_province.h"
#include "contest_type/received_exchange.h"
#include "dxcc/dxcc_manager.h"

QString receivedCq160(SessionRandom& random, const QString& callerCallsign,
                      const DxccManager& dxccManager) {
  const int entity = dxccManager.findCallsignDxccId(callerCallsign);
  if (isWveDxcc(entity)) {
    return receivedStateProvince(random, callerCallsign, entity);
  }
  const QString entityPrefix = dxccManager.findCallsignDxccPrefix(callerCallsign);
  if (!entityPrefix.isEmpty()) return entityPrefix;
  const PortableCallsign portable = callerPortable(callerCallsign);
  const QString callPrefix = extractPrefix(portable.home);
  return callPrefix.isEmpty() ? portable.home.left(2) : callPrefix;
}
