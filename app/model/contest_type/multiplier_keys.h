#pragma once

#include <QString>
#include <QStringList>

class DxccManager;

// Multiplier keys of one contact; a key without a value (a callsign in no
// country, an exchange not logged) is no multiplier.
class MultiplierKeys {
 public:
  MultiplierKeys& add(const QString& kind, const QString& value);
  // "dxcc-" and the callsign's entity, if the table places it.
  MultiplierKeys& addEntity(const DxccManager& dxccManager, const QString& callsign);
  QStringList keys() const { return keys_; }

 private:
  QStringList keys_;
};
