#include "contest_run/run_log.h"

#include <gtest/gtest.h>

#include "common/virtual_scheduler.h"

namespace {

QsoTableData contact(qint64 id, const QString& call, qint64 seconds) {
  return {id,   seconds, QStringLiteral("run"), QStringLiteral("DL1ABC"),
          call, call,    QStringLiteral("1"),   QStringLiteral("1")};
}

}  // namespace

TEST(RunLog, CountsEveryContactForTheSerialAndPublishesEachOnce) {
  RunLog log;
  QList<QsoTableData> published;
  const Subscription subscription =
      log.contactStream().subscribe([&](const QsoTableData& row) { published.append(row); });
  EXPECT_EQ(log.nextSerialNumber(), 1);
  for (int i = 0; i < 8; ++i)
    log.append(contact(i + 1, QStringLiteral("K%1ABC").arg(i), 10 * (i + 1)));
  log.append(contact(9, QStringLiteral("K7ABC"), 95));
  log.append(contact(10, QStringLiteral("k2abc"), 99));

  EXPECT_EQ(log.nextSerialNumber(), 11) << "duplicates count for the serial number";
  VirtualScheduler::deliverPostedEvents();
  EXPECT_EQ(published, log.contacts());
}
