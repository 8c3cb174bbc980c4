// The page as a user sees it at the smallest window and at a large one: every
// caption of the bottom region is read back whole from the screen.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "host/real_display_fixture.h"
#include "host/screen_text.h"

namespace {

// The bottom region's height with its margin: the function keys, the rate
// with RUN, the time and the score.
constexpr int kBottomRegion = 212;

class RealDisplayLayoutTest : public RealDisplayTest {
 protected:
  void storeSettings() {
    QDir().mkpath(home_.support());
    QFile settings(home_.support() + "/settings.json");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QJsonDocument(QJsonObject{{"setting_station_callsign", "DL1ABC"}}).toJson());
  }

  // Resizes the window, as a user drags its corner, and returns where it is then.
  // The window is moved to the screen's corner first, so that all of it shows.
  QRect resize(const XWindowState& window, QSize size) {
    EXPECT_TRUE(display_.xdotool({"windowmove", QString::number(window.id), "0", "0"}));
    EXPECT_TRUE(display_.xdotool({"windowsize", QString::number(window.id),
                                  QString::number(size.width()), QString::number(size.height())}));
    QRect geometry;
    for (int wait = 0; wait < 100; ++wait) {
      QTest::qWait(50);
      if (const std::optional<XWindowState> now = display_.state(window.id)) {
        geometry = now->geometry;
        if (geometry == QRect(QPoint(0, 0), size)) break;
      }
    }
    // Lets the page lay itself out and paint at the new size.
    QTest::qWait(1000);
    return geometry;
  }
};

}  // namespace

TEST_F(RealDisplayLayoutTest, AtTheSmallestAndALargeWindowEveryCaptionOfTheBottomIsWhole) {
  ASSERT_NO_FATAL_FAILURE(storeSettings());
  QProcess program;
  start(program);
  const std::optional<XWindowState> window = awaitRevealedWindow(program);
  ASSERT_TRUE(window);

  for (const QSize size : {QSize(1024, 650), QSize(1600, 1000)}) {
    SCOPED_TRACE(size.width());
    const QRect geometry = resize(*window, size);
    ASSERT_EQ(geometry, QRect(QPoint(0, 0), size));
    const QRect bottom(geometry.left(), geometry.bottom() + 1 - kBottomRegion, geometry.width(),
                       kBottomRegion);
    // Read without spaces: the recognition sometimes splits a wide word ("RU N").
    const QString text = recognizeText(display_.grab(bottom)).remove(u' ').remove(u'\n');
    // (White on the filled RUN, the light rate figure and the score's bold
    // title read unreliably; the widget tests hold those to their widths.)
    for (const char* caption : {"F2 EXCH", "F3 TU", "F4 <my>", "F5 <his>", "F6 B4", "F7 AGN",
                                "Rate", "Raw", "Verified", "Points"}) {
      EXPECT_TRUE(text.contains(QString::fromLatin1(caption).remove(u' ')))
          << caption << " in: " << text.toStdString();
    }
  }

  display_.requestClose(window->id);
  ASSERT_TRUE(program.waitForFinished(30'000));
  EXPECT_EQ(program.exitCode(), 0);
}
