// A new user's first session in the real program on a real display: with no
// settings file, everything is set up in the window with the keyboard alone,
// a contact is worked, the review is read, the run is replayed with the same
// callers and both runs are found in the history.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include "host/real_display_fixture.h"
#include "host/screen_text.h"

namespace {

// Where things are in the 1280 × 720 window.
const QPoint kRunButton(756, 661);
const QPoint kCallField(121, 546);
const QPoint kContactTable(400, 300);
const QRect kReviewPanel(404, 190, 472, 340);

struct ServedAnswer {
  QString runId;
  QString call;
  QString exchange;
};

class RealDisplayFirstStartTest : public RealDisplayTest {
 protected:
  // Waits until the log holds `count` lines containing `text`.
  void awaitLogged(QProcess& program, const QString& text, int count = 1) {
    const bool logged = pollWhileRunning(
        program, [&] { return home_.readLog().count(text) >= count; }, 60'000);
    ASSERT_TRUE(logged) << "never logged: " << text.toStdString() << "\n"
                        << home_.readLog().toStdString();
  }

  // The settings file as the program last wrote it.
  QJsonObject storedSettings() const {
    QFile file(home_.support() + "/settings.json");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }

  // Waits until the settings file holds `value` under `key`.
  void awaitStored(QProcess& program, const QString& key, const QJsonValue& value) {
    const bool stored = pollWhileRunning(
        program, [&] { return storedSettings().value(key) == value; }, 10'000);
    ASSERT_TRUE(stored) << key.toStdString() << " is "
                        << QJsonDocument(storedSettings()).toJson().toStdString();
  }

  // The first caller of each run so far, in the order of the runs.
  QList<ServedAnswer> firstCallers() const {
    static const QRegularExpression served(
        R"re(msg="Answer served" runId="([^"]+)" questionIndex=1 .* call="([^"]+)" exchange="([^"]*)")re");
    QList<ServedAnswer> answers;
    for (auto match = served.globalMatch(home_.readLog()); match.hasNext();) {
      const QRegularExpressionMatch found = match.next();
      answers.append({found.captured(1), found.captured(2), found.captured(3)});
    }
    return answers;
  }

  void keys(const QStringList& names) {
    for (const QString& name : names) {
      ASSERT_TRUE(display_.xdotool({"key", name}));
      QTest::qWait(150);
    }
  }
  void type(const QString& text) {
    ASSERT_TRUE(display_.xdotool({"type", "--delay", "40", text.toLower()}));
  }
  void click(QPoint point) {
    point += window_.geometry.topLeft();
    ASSERT_TRUE(display_.xdotool(
        {"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "1"}));
  }
  QString readScreen(const QRect& area) {
    QTest::qWait(800);
    return recognizeText(display_.grab(window_.geometry).copy(area)).simplified();
  }

  XWindowState window_;
};

}  // namespace

TEST_F(RealDisplayFirstStartTest, ANewUserSetsUpRunsReadsTheReviewAndReplaysFromTheWindowAlone) {
  QProcess program;
  start(program, {{"VOXTRAIL_DISABLE_AUDIO", "0"}, {"SDL_AUDIODRIVER", "dummy"}});
  const std::optional<XWindowState> window = awaitRevealedWindow(program);
  ASSERT_TRUE(window);
  window_ = *window;
  ASSERT_NO_FATAL_FAILURE(awaitLogged(program, "application ready"));
  ASSERT_FALSE(QFile::exists(home_.support() + "/settings.json")) << "a first start";

  // The cursor waits in the station callsign. Then, with the keyboard alone:
  // the contest one step back (CQ WW, the next after CQ WPX; the contest's
  // exchange is only shown, and passed by), and the duration, 30 minutes
  // unless told, four steps on (Callsign, CQ Zone, Training mode).
  ASSERT_NO_FATAL_FAILURE(click(kContactTable));
  ASSERT_NO_FATAL_FAILURE(type("dl1abc"));
  ASSERT_NO_FATAL_FAILURE(keys({"shift+Tab", "Down"}));
  ASSERT_NO_FATAL_FAILURE(keys({"Tab", "Tab", "Tab", "Tab", "ctrl+a"}));
  ASSERT_NO_FATAL_FAILURE(type("1"));
  ASSERT_NO_FATAL_FAILURE(awaitStored(program, "setting_station_callsign", "DL1ABC"));
  ASSERT_NO_FATAL_FAILURE(awaitStored(program, "setting_contest_id", "CQ-WW-SSB"));
  ASSERT_NO_FATAL_FAILURE(awaitStored(program, "setting_contest_duration", 1));

  // Enter starts the run from the duration field. One contact worked by ear
  // and keyboard, then STOP.
  ASSERT_NO_FATAL_FAILURE(keys({"Return"}));
  ASSERT_NO_FATAL_FAILURE(awaitLogged(program, "questionIndex=1 "));
  const QList<ServedAnswer> first = firstCallers();
  ASSERT_EQ(first.size(), 1);
  ASSERT_NO_FATAL_FAILURE(type(first[0].call));
  ASSERT_NO_FATAL_FAILURE(keys({"Return"}));
  ASSERT_NO_FATAL_FAILURE(awaitLogged(program, "to=WaitingSubmitMyExchange("));
  ASSERT_NO_FATAL_FAILURE(type(first[0].exchange));
  ASSERT_NO_FATAL_FAILURE(keys({"Return"}));
  ASSERT_NO_FATAL_FAILURE(awaitLogged(program, "qsoId=1 "));
  ASSERT_NO_FATAL_FAILURE(click(kRunButton));
  ASSERT_NO_FATAL_FAILURE(awaitLogged(program, R"(msg="Training stopped")"));

  const QString review = readScreen(kReviewPanel);
  EXPECT_TRUE(review.contains("Session review")) << review.toStdString();
  EXPECT_TRUE(review.contains("CQ WW")) << review.toStdString();
  EXPECT_TRUE(review.contains("Verified")) << review.toStdString();
  EXPECT_TRUE(review.contains("Replay this session")) << review.toStdString();

  // "Replay this session" is one step back from Close, which has the focus.
  ASSERT_NO_FATAL_FAILURE(keys({"shift+Tab", "space"}));
  ASSERT_NO_FATAL_FAILURE(awaitStored(program, "setting_pending_replay_run_id", first[0].runId));
  EXPECT_TRUE(readScreen(QRect(QPoint(0, 0), window_.geometry.size()))
                  .contains("Next session will replay practice seed"));

  // The replay brings the same first caller.
  ASSERT_NO_FATAL_FAILURE(click(kRunButton));
  ASSERT_NO_FATAL_FAILURE(awaitLogged(program, R"(answerSource="recorded-replay")"));
  ASSERT_NO_FATAL_FAILURE(awaitLogged(program, "questionIndex=1 ", 2));
  const QList<ServedAnswer> both = firstCallers();
  ASSERT_EQ(both.size(), 2);
  EXPECT_NE(both[1].runId, both[0].runId);
  EXPECT_EQ(both[1].call, both[0].call);
  EXPECT_EQ(both[1].exchange, both[0].exchange);
  ASSERT_NO_FATAL_FAILURE(click(kRunButton));
  ASSERT_NO_FATAL_FAILURE(awaitLogged(program, R"(msg="Training stopped")", 2));

  // Escape closes the second review; "Review past sessions" is four steps
  // back from Call and lists both runs, newest first.
  QTest::qWait(800);
  ASSERT_NO_FATAL_FAILURE(keys({"Escape"}));
  ASSERT_NO_FATAL_FAILURE(click(kCallField));
  ASSERT_NO_FATAL_FAILURE(keys({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space"}));
  // The dialog's list and chart grow with the window: the whole window is read.
  const QString history = readScreen(QRect(QPoint(0, 0), window_.geometry.size()));
  EXPECT_TRUE(history.contains("Past sessions")) << history.toStdString();
  EXPECT_EQ(history.count(QRegularExpression(R"(CQ WW\W{1,3}Run)")), 2) << history.toStdString();
  EXPECT_TRUE(history.contains("1 QSOs")) << history.toStdString();
  EXPECT_EQ(storedSettings().value("setting_session_history").toArray().size(), 2);

  ASSERT_NO_FATAL_FAILURE(keys({"Escape"}));
  display_.requestClose(window_.id);
  ASSERT_TRUE(program.waitForFinished(30'000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}
