#include "callsign/callsign_loader.h"

#include "common/asset_store.h"
#include "common/split_lines.h"

CallsignLoader::CallsignLoader(AssetStore& assets) : assets_(assets) {}

QCoro::Task<> CallsignLoader::loadCallsigns() {
  const QString text = co_await assets_.loadText(kAssetKey);
  for (const QStringView line : splitLines(text)) {
    callsigns_.append(line.toString());
  }
}
