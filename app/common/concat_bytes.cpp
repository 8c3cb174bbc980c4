#include "common/concat_bytes.h"

#include "common/worker_pool.h"

QByteArray concatUint8ListSync(const QList<QByteArray>& parts) {
  qsizetype total = 0;
  for (const QByteArray& part : parts) total += part.size();
  QByteArray joined;
  joined.reserve(total);
  for (const QByteArray& part : parts) joined.append(part);
  return joined;
}

QCoro::Task<QByteArray> concatUint8List(QList<QByteArray> parts) {
  QByteArray joined = co_await runOnWorkerPool(concatUint8ListSync, std::move(parts));
  co_return joined;
}
