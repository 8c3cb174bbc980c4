#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

class AssetStore;

// The callsign pool: the lines of the bundled callsign list, unchanged. The
// answer generator cleans them up when a run starts.
class CallsignLoader {
 public:
  static inline const QString kAssetKey = QStringLiteral("assets/callsign/callsigns.txt");

  explicit CallsignLoader(AssetStore& assets);

  // Appends every line of the asset, in file order. Fails when the asset
  // cannot be read or is not valid UTF-8.
  QCoro::Task<> loadCallsigns();

  const QStringList& callsigns() const { return callsigns_; }

 private:
  AssetStore& assets_;
  QStringList callsigns_;
};
