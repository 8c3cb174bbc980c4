#include "contest_type/multiplier_keys.h"

#include "dxcc/dxcc_manager.h"

MultiplierKeys& MultiplierKeys::add(const QString& kind, const QString& value) {
  if (!value.isEmpty()) keys_.append(kind + value);
  return *this;
}

MultiplierKeys& MultiplierKeys::addEntity(const DxccManager& dxccManager, const QString& callsign) {
  const int entity = dxccManager.findCallsignDxccId(callsign);
  return add(QStringLiteral("dxcc-"), entity < 0 ? QString() : QString::number(entity));
}
