#include "contest_run/transmission/transmission_renderer.h"

#include <gtest/gtest.h>

#include "engine/contest_run/support/run_fixture.h"

namespace {

class TransmissionRendererTest : public RunFixture {
 protected:
  // A renderer whose contest speaks an exchange after the first two
  // characters of its sender's callsign.
  TransmissionRenderer renderer(bool sendsReport) {
    return TransmissionRenderer(
        station().audioLoader(), station().audioPlayer(), station().dxccManager(), settings(),
        [](const QString& exchange, const QString& sender) { return sender.left(2) + exchange; },
        sendsReport);
  }
};

}  // namespace

// Between runs a caller is heard as his recordings say it: what is compared
// here is which parts are spoken, in which voice set, for which sender.
TEST_F(TransmissionRendererTest,
       AnExchangeIsSpokenForItsSenderAndAReportOnlyWhereTheContestHasOne) {
  settings().stationCallsign().set(QStringLiteral("DL1ABC"));
  const QString us = QStringLiteral("US");
  const QString global = QStringLiteral("Global");
  const Transmission his = callerSays(
      QStringLiteral("K1AA"),
      {reportPart(QStringLiteral("5_9.wav")), exchangePart(QStringLiteral("123"))}, false);
  const Transmission mine = operatorSays(
      {reportPart(QStringLiteral("EXCH.wav")), exchangePart(QStringLiteral("001"))}, true);

  TransmissionRenderer withReport = renderer(true);
  EXPECT_EQ(awaitTask(withReport.render(his)),
            phrase(us, QStringLiteral("5_9.wav")) + spelled(us, QStringLiteral("K1123")));
  EXPECT_EQ(awaitTask(withReport.render(mine)),
            phrase(global, QStringLiteral("EXCH.wav")) + spelled(global, QStringLiteral("DL001")));

  TransmissionRenderer withoutReport = renderer(false);
  EXPECT_EQ(awaitTask(withoutReport.render(his)), spelled(us, QStringLiteral("K1123")));
  EXPECT_EQ(awaitTask(withoutReport.render(mine)), spelled(global, QStringLiteral("DL001")));
}
