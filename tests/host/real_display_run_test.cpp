// A contact worked by ear and by keyboard in the real program on a real
// display: RUN is clicked, the callers' callsigns and exchanges are typed with
// the keyboard and logged with Enter, then the run is stopped.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include "common/await_task.h"
#include "db/app_database.h"
#include "host/real_display_fixture.h"
#include "host/screen_text.h"
#include "theme/app_theme.h"

namespace {

constexpr int kQuestionSeed = 7;

struct Caller {
  QString callsign;
  QString exchange;
};

// The first `count` callers of a CQ WPX run of DL1ABC with the question seed,
// as the tool draws them.
QList<Caller> firstCallers(int count) {
  QProcess tool;
  tool.start(
      QStringLiteral(VOXTRAIL_BINARY_DIR "/tools/voxtrail-tool"),
      {"answers", "--contest", "CQ-WPX", "--mode", "run", "--difficulty", "standard", "--seed",
       QString::number(kQuestionSeed), "--count", QString::number(count), "--station", "DL1ABC"});
  QList<Caller> callers;
  if (!tool.waitForFinished(60'000) || tool.exitCode() != 0) return callers;
  for (const QByteArray& line : tool.readAllStandardOutput().split('\n')) {
    const QJsonObject answer = QJsonDocument::fromJson(line).object();
    if (!answer.isEmpty()) {
      callers.append({answer["callsign"].toString(), answer["exchange"].toString()});
    }
  }
  return callers;
}

QCoro::Task<std::optional<QString>> fixedPath(QString path) {
  co_return path;
}

// How many pixels of `image` inside `area` are close to `color`.
int pixelsNear(const QImage& image, const QRect& area, const QColor& color) {
  constexpr int kTolerance = 60;
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
              std::abs(pixel.blue() - color.blue()) <
          kTolerance) {
        ++count;
      }
    }
  }
  return count;
}

// The rows of `area` that hold pixels close to `color`.
QList<int> rowsNear(const QImage& image, const QRect& area, const QColor& color) {
  QList<int> rows;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    if (pixelsNear(image, QRect(area.left(), y, area.width(), 1), color) > 0) rows.append(y);
  }
  return rows;
}

class RealDisplayRunTest : public RealDisplayTest {
 protected:
  // A station callsign, a contest, one minute and a locked question seed.
  void storeSettings() {
    QDir().mkpath(home_.support());
    QFile settings(home_.support() + "/settings.json");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QJsonDocument(QJsonObject{{"setting_station_callsign", "DL1ABC"},
                                             {"setting_contest_id", "CQ-WPX"},
                                             {"setting_contest_duration", 1},
                                             {"setting_question_seed", kQuestionSeed},
                                             {"setting_lock_question_seed", true}})
                       .toJson());
  }

  // Waits until the log holds `count` lines containing `text`.
  void awaitLogged(QProcess& program, const QString& text, int count = 1) {
    const bool logged = pollWhileRunning(
        program, [&] { return home_.readLog().count(text) >= count; }, 30'000);
    ASSERT_TRUE(logged) << "never logged: " << text.toStdString() << "\n"
                        << home_.readLog().toStdString();
  }

  void type(const QString& text) {
    ASSERT_TRUE(display_.xdotool({"type", "--delay", "40", text.toLower()}));
  }
  void pressEnter() { ASSERT_TRUE(display_.xdotool({"key", "Return"})); }

  // Clicks `point` of the window.
  void click(const QRect& window, QPoint point) {
    point += window.topLeft();
    ASSERT_TRUE(display_.xdotool(
        {"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "1"}));
  }

  // Works the caller on the air: once he has called, his callsign with Enter,
  // then once he has answered with his exchange, the callsign and `exchange`
  // with Enter. The first caller calls as the run starts; each later one only
  // after the operator's "thank you" has been sent, which a sanitized build
  // takes seconds to voice.
  void work(QProcess& program, const Caller& caller, const QString& exchange, int number) {
    ASSERT_NO_FATAL_FAILURE(awaitLogged(program, QStringLiteral("questionIndex=%1 ").arg(number)));
    if (number > 1) {
      ASSERT_NO_FATAL_FAILURE(
          awaitLogged(program, "to=WaitingSubmitCall(pile: [" + caller.callsign + " "));
    }
    ASSERT_NO_FATAL_FAILURE(type(caller.callsign));
    ASSERT_NO_FATAL_FAILURE(pressEnter());
    ASSERT_NO_FATAL_FAILURE(awaitLogged(program, "to=WaitingSubmitMyExchange(", number));
    ASSERT_NO_FATAL_FAILURE(type(exchange));
    ASSERT_NO_FATAL_FAILURE(pressEnter());
    ASSERT_NO_FATAL_FAILURE(awaitLogged(program, QStringLiteral("qsoId=%1 ").arg(number)));
  }
};

}  // namespace

TEST_F(RealDisplayRunTest, ContactsTypedAndLoggedWithEnterAreStoredShownAndScored) {
  ASSERT_NO_FATAL_FAILURE(storeSettings());
  const QList<Caller> callers = firstCallers(2);
  ASSERT_EQ(callers.size(), 2);
  const QString wrongExchange = callers[1].exchange == "1" ? "2" : "1";

  QProcess program;
  start(program, {{"VOXTRAIL_DISABLE_AUDIO", "0"}, {"SDL_AUDIODRIVER", "dummy"}});
  const std::optional<XWindowState> window = awaitRevealedWindow(program);
  ASSERT_TRUE(window);
  ASSERT_NO_FATAL_FAILURE(awaitLogged(program, "application ready"));

  // The page's layout: the RUN/STOP button under the rate, in the bottom region.
  const QPoint runButton(756, 661);
  ASSERT_NO_FATAL_FAILURE(click(window->geometry, runButton));
  ASSERT_NO_FATAL_FAILURE(work(program, callers[0], callers[0].exchange, 1));
  ASSERT_NO_FATAL_FAILURE(work(program, callers[1], wrongExchange, 2));

  // The table and the score panel as the screen shows them.
  QTest::qWait(500);
  const QImage page = display_.grab(window->geometry);
  const QRect table(17, 17, 858, 478);
  const QString tableText = recognizeText(page.copy(table));
  const qsizetype first = tableText.indexOf(callers[0].callsign);
  // (Read whole: the table's columns follow their contents.)
  EXPECT_GE(first, 0) << tableText.toStdString();
  EXPECT_GT(tableText.indexOf(callers[1].callsign), first) << tableText.toStdString();
  // Only what was logged wrong is in the error colour: the second contact's
  // exchange, one entry of one row.
  const QColor error = colorSchemeFromSeed(kThemeSeed, Brightness::light).error;
  const QList<int> wrongRows = rowsNear(page, table, error);
  ASSERT_FALSE(wrongRows.isEmpty()) << "the wrong exchange is not in the error colour";
  EXPECT_LE(wrongRows.back() - wrongRows.front(), 20) << "one row is wrong, not more";
  const int rowHeight = wrongRows.back() - wrongRows.front();
  EXPECT_GT(wrongRows.front(), table.top() + 24 + rowHeight) << "the second row, not the first";

  const QRect scorePanel(894, 577, 370, 131);
  const QString scoreText = recognizeText(page.copy(scorePanel)).simplified();
  // Two contacts counted, one of them right; OCR reads "QSOs" now and then as "QsoOs".
  EXPECT_TRUE(scoreText.contains(QRegularExpression("Q\\w{2,4} 2 1\\b")))
      << scoreText.toStdString();

  ASSERT_NO_FATAL_FAILURE(click(window->geometry, runButton));
  ASSERT_NO_FATAL_FAILURE(awaitLogged(program, R"(msg="Training stopped")"));
  display_.requestClose(window->id);
  ASSERT_TRUE(program.waitForFinished(30'000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

  const QRegularExpression started(R"re(msg="Training started" runId="([^"]+)")re");
  const QString runId = started.match(home_.readLog()).captured(1);
  ASSERT_FALSE(runId.isEmpty());
  AppDatabase database(
      [path = home_.support() + "/db/voxtrail_database.sqlite"] { return fixedPath(path); });
  const QList<QsoTableData> rows = awaitTask(database.selectRunQsos(runId));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].callsign, callers[0].callsign);
  EXPECT_EQ(rows[0].exchange, callers[0].exchange);
  EXPECT_EQ(rows[0].exchangeCorrect, callers[0].exchange);
  EXPECT_EQ(rows[1].callsign, callers[1].callsign);
  EXPECT_EQ(rows[1].exchange, wrongExchange);
  EXPECT_EQ(rows[1].exchangeCorrect, callers[1].exchange);
}

// Logout, shutdown or Ctrl+C: the system's request to quit runs the exit flow,
// which stops the run with its review saved and flushes the log.
TEST_F(RealDisplayRunTest, SigtermDuringARunStopsItWithItsReviewSavedAndExitsCleanly) {
  ASSERT_NO_FATAL_FAILURE(storeSettings());
  QProcess program;
  start(program);
  const std::optional<XWindowState> window = awaitRevealedWindow(program);
  ASSERT_TRUE(window);
  ASSERT_NO_FATAL_FAILURE(awaitLogged(program, "application ready"));
  ASSERT_NO_FATAL_FAILURE(click(window->geometry, QPoint(756, 661)));
  ASSERT_NO_FATAL_FAILURE(awaitLogged(program, R"(msg="Training started")"));

  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30'000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  const QString log = home_.readLog();
  EXPECT_TRUE(log.contains(R"(msg="quit signal received" signal="SIGTERM")")) << log.toStdString();
  EXPECT_TRUE(log.contains(R"(msg="exit requested")"));
  EXPECT_TRUE(log.contains(R"(msg="Training stopped")"));
  EXPECT_FALSE(log.contains("run stop failed"));

  QFile settings(home_.support() + "/settings.json");
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  const QJsonObject stored = QJsonDocument::fromJson(settings.readAll()).object();
  const QJsonArray history = stored.value("setting_session_history").toArray();
  ASSERT_EQ(history.size(), 1) << "the run's review is in the history";
  EXPECT_EQ(QJsonDocument::fromJson(history[0].toString().toUtf8())["endReason"], "stopped");
}
