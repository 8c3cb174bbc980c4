/*
 * Checks how the light or dark scheme is chosen from the user's own setting and from the desktop's
 * settings portal. The first tests pass values straight to the two conversion functions. The bus
 * tests start a private D-Bus daemon, register a fake portal on it and read the preference through
 * a second connection. The portal must live on its own thread, because the reading call blocks the
 * test's thread until an answer or the timeout. Light is the expected result whenever no usable
 * preference arrives.
 */
#include "theme/desktop_appearance.h"

#include <gtest/gtest.h>

#include <QDBusContext>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <memory>

namespace {

// Adds one D-Bus variant layer; nested calls build the double wrapping that the portal sends.
QVariant wrapped(const QVariant& value) {
  return QVariant::fromValue(QDBusVariant(value));
}

// An unsigned 1 means dark whether it is bare or inside one or two variants. The values 0 and 2,
// the text "1" and an invalid variant all give light.
TEST(DesktopAppearanceTest, OnlyAPreferenceForDarkGivesTheDarkScheme) {
  const std::pair<QVariant, Brightness> cases[] = {
      {QVariant(1u), Brightness::dark},
      {wrapped(QVariant(1u)), Brightness::dark},
      {wrapped(wrapped(QVariant(1u))), Brightness::dark},
      {QVariant(0u), Brightness::light},
      {wrapped(wrapped(QVariant(2u))), Brightness::light},
      {QVariant(QStringLiteral("1")), Brightness::light},
      {QVariant(), Brightness::light},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(brightnessFromPortalValue(value), expected) << value.toString().toStdString();
  }
}

// No value means that the user made no choice. Case and surrounding blanks are ignored, but the
// whole word must match, so "darker" is no choice.
TEST(DesktopAppearanceTest, TheUsersOwnChoiceIsDarkOrLightInAnyCase) {
  const std::pair<QString, std::optional<Brightness>> cases[] = {
      {QStringLiteral("dark"), Brightness::dark},   {QStringLiteral(" Dark "), Brightness::dark},
      {QStringLiteral("LIGHT"), Brightness::light}, {QString(), std::nullopt},
      {QStringLiteral("darker"), std::nullopt},     {QStringLiteral("1"), std::nullopt},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(brightnessFromOverride(value), expected) << value.toStdString();
  }
}

// The settings portal as the desktop offers it: the appearance setting comes
// back as a variant inside a variant. A portal that is `silent` never answers.
class FakeSettingsPortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  FakeSettingsPortal(QVariant colorScheme, bool silent)
      : colorScheme_(std::move(colorScheme)), silent_(silent) {}

 public Q_SLOTS:
  // Qt D-Bus exports the slot under its own name and parameter types, so renaming it or changing
  // its signature would break the call from the reader.
  QDBusVariant Read(const QString& nameSpace, const QString& key) {
    if (silent_) {
      // Tells Qt D-Bus not to send the return value as the answer. As no reply follows later, the
      // caller waits until its own timeout.
      setDelayedReply(true);
      return {};
    }
    if (nameSpace != QStringLiteral("org.freedesktop.appearance") ||
        key != QStringLiteral("color-scheme")) {
      // Once an error reply is sent, Qt D-Bus ignores the value the slot returns.
      sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), key);
      return {};
    }
    // The return type is the outer variant and wrapped() adds the inner one.
    return QDBusVariant(wrapped(colorScheme_));
  }

 private:
  QVariant colorScheme_;
  bool silent_;
};

// A private session bus, and the portal on it answering from its own thread
// while the reader blocks the test's thread.
class DesktopAppearanceBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without forking, the daemon stays the direct child of this process, so TearDown can kill it.
    // It prints its address to standard output, which is how the test learns where to connect.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--print-address")});
    ASSERT_TRUE(daemon_.waitForStarted()) << "dbus-daemon is not installed";
    ASSERT_TRUE(daemon_.waitForReadyRead(5000));
    // The line ends in a newline, which is not part of the address.
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    portalThread_.start();
  }

  void TearDown() override {
    portal_.reset();
    // Connections are kept by name for the whole process. Left in place, they would be handed to
    // the next test, still tied to this test's daemon.
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    portalThread_.quit();
    // A QThread must have finished before it is destroyed, so quit() alone is not enough.
    portalThread_.wait();
    daemon_.kill();
    daemon_.waitForFinished();
  }

  void offerPortal(QVariant colorScheme, bool silent = false) {
    portal_ = std::make_unique<FakeSettingsPortal>(std::move(colorScheme), silent);
    // Calls to the slot run on the thread the object lives in. On the test's thread they could not
    // run while read() blocks there, and each read would time out.
    portal_->moveToThread(&portalThread_);
    QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("portal"));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal_.get(),
                                   QDBusConnection::ExportAllSlots));
  }

  // Uses a connection of its own, so the request travels over the bus like one from another
  // program.
  Brightness read(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000)) {
    return desktopBrightness(QDBusConnection::connectToBus(address_, QStringLiteral("client")),
                             timeout);
  }

  QProcess daemon_;
  QString address_;
  QThread portalThread_;
  std::unique_ptr<FakeSettingsPortal> portal_;
};

TEST_F(DesktopAppearanceBusTest, PortalPreferringDarkGivesDark) {
  offerPortal(1u);
  EXPECT_EQ(read(), Brightness::dark);
}

TEST_F(DesktopAppearanceBusTest, PortalWithoutPreferenceGivesLight) {
  offerPortal(0u);
  EXPECT_EQ(read(), Brightness::light);
}

TEST_F(DesktopAppearanceBusTest, MissingPortalOrBusGivesLight) {
  EXPECT_EQ(read(), Brightness::light);
  // A connection made from a name that was never registered is not connected, which stands for a
  // desktop without a session bus.
  EXPECT_EQ(desktopBrightness(QDBusConnection(QStringLiteral("never connected")),
                              std::chrono::milliseconds(2000)),
            Brightness::light);
}

TEST_F(DesktopAppearanceBusTest, PortalThatNeverAnswersGivesLightAfterTheTimeout) {
  // The silent portal holds the value for dark, so a light result can come from the missing answer
  // alone.
  offerPortal(1u, true);
  QElapsedTimer elapsed;
  elapsed.start();
  EXPECT_EQ(read(std::chrono::milliseconds(200)), Brightness::light);
  // The limit is well above the 200 ms asked for, to allow for a slow machine, yet below the
  // helper's default of 2000 ms.
  EXPECT_LT(elapsed.elapsed(), 2000);
}

}  // namespace

#include "desktop_appearance_test.moc"
